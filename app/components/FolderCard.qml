import QtQuick
import Tandrel

// A focusable tile for one source: icon above label. A click or Select is `clicked`; a
// mouse long press or a held Select is `longPressed`. It scrolls itself into view when
// it takes the focus.
EnsureVisible {
    id: card
    property string icon: "folder"
    property string label
    property bool autofocus: false
    // The source in use: a check in the corner and a note under the name.
    property bool marked: false
    property alias tileName: tile.objectName
    signal clicked()
    signal longPressed()
    alignment: 0.5
    height: Units.h(72)
    width: height * 1.5
    focus: card.autofocus

    FocusKeyboardListener {
        anchors.fill: parent
        focus: true
        onKeyLongPressed: (event) => {
            if (event.action !== InputAction.Select)
                return
            event.accepted = true
            card.longPressed()
        }

        Rectangle {
            id: tile
            signal clicked()
            anchors.fill: parent
            focus: true
            activeFocusOnTab: true
            radius: 8
            color: activeFocus ? Theme.focus : Theme.cell
            onClicked: card.clicked()

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.hover
                visible: mouse.hovered && !tile.activeFocus
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - Units.w(8)
                spacing: Units.h(4)
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: card.icon
                    size: Units.sp(24)
                    color: Theme.text
                }
                Text {
                    width: parent.width
                    text: card.label
                    color: Theme.text
                    font.pixelSize: Units.sp(12)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                }
                Text {
                    width: parent.width
                    visible: card.marked
                    text: qsTr("In Use")
                    color: Theme.text
                    font.pixelSize: Units.sp(9)
                    horizontalAlignment: Text.AlignHCenter
                }
            }
            Icon {
                objectName: tile.objectName + "Mark"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Units.h(5)
                visible: card.marked
                name: "check"
                size: Units.sp(14)
                color: Theme.text
            }
            HoverArea {
                id: mouse
                anchors.fill: parent
                onClicked: tile.clicked()
                onPressAndHold: card.longPressed()
            }
        }
    }
}
