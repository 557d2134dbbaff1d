import QtQuick
import Tandrel

// A title's poster: the picture filling the card and the name on a dark band along its
// bottom. The focused card grows (its margin shrinks). Keys go to onKeyPressed, set by the
// grid that knows the card rules; a click is `clicked`.
FocusKeyboardListener {
    id: card
    property string name
    property url picture
    signal clicked()
    activeFocusOnTab: true

    Rectangle {
        id: tile
        anchors.fill: parent
        anchors.margins: card.activeFocus ? Units.sp(5) : Units.sp(10)
        Behavior on anchors.margins { NumberAnimation { duration: 120 } }
        radius: Units.sp(8)
        color: "#1A476F"
        clip: true

        CardPicture {
            anchors.fill: parent
            source: card.picture
            // Decoded at the card's own size, not at the focus growth, so growing
            // never asks for the picture again.
            decodeWidth: card.width
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: caption.implicitHeight + Units.sp(6)
            color: Qt.rgba(0, 0, 0, 0.6)
            Text {
                id: caption
                anchors.centerIn: parent
                width: parent.width - Units.sp(6)
                text: card.name
                color: Theme.text
                font.pixelSize: Units.sp(9)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.color: Theme.focus
            border.width: Units.sp(2)
            visible: card.activeFocus
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.hover
            visible: mouse.hovered && !card.activeFocus
        }
    }
    HoverArea {
        id: mouse
        anchors.fill: parent
        onClicked: card.clicked()
    }
}
