import QtQuick
import Tandrel

// A focusable button with an icon before its label; Select or a click is `clicked`.
Rectangle {
    id: button
    property string icon
    property color iconColor: Theme.text
    property string label
    signal clicked()
    activeFocusOnTab: true
    height: Units.h(22)
    radius: Units.sp(4)
    color: activeFocus ? Theme.focus : (mouse.hovered ? Theme.hover : Theme.cell)

    Row {
        anchors.centerIn: parent
        spacing: Units.w(4)
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: Units.sp(12)
            color: button.iconColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            color: Theme.text
            font.pixelSize: Units.sp(11)
        }
    }
    HoverArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
