import QtQuick
import Tandrel

// A title to go on watching: the picture, a bar showing how much was watched, and two lines
// (title with season; episode number with its name, or the year). Keys as MovieCard.
FocusKeyboardListener {
    id: card
    property string caption
    property string detail
    property real ratio
    property url picture
    signal clicked()
    activeFocusOnTab: true

    Rectangle {
        id: tile
        anchors.fill: parent
        anchors.margins: card.activeFocus ? Units.sp(5) : Units.sp(10)
        Behavior on anchors.margins { NumberAnimation { duration: 120 } }
        radius: Units.sp(8)
        color: "#506272"
        clip: true
        border.color: Theme.focus
        border.width: card.activeFocus ? Units.sp(2) : 0

        Column {
            anchors.fill: parent
            anchors.margins: Units.sp(4)
            spacing: Units.sp(3)
            CardPicture {
                width: parent.width
                height: width / 1.5
                source: card.picture
                decodeWidth: card.width
            }
            Rectangle {
                width: parent.width
                height: Units.sp(2)
                color: "#9E9E9E"
                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, card.ratio))
                    height: parent.height
                    color: Theme.focus
                }
            }
            Text {
                width: parent.width
                text: card.caption
                color: Theme.text
                font.pixelSize: Units.sp(9)
                horizontalAlignment: Text.AlignHCenter
                clip: true
                maximumLineCount: 1
            }
            Text {
                width: parent.width
                text: card.detail
                color: Theme.text
                font.pixelSize: Units.sp(9)
                horizontalAlignment: Text.AlignHCenter
                clip: true
                maximumLineCount: 1
            }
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
