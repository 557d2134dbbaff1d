import QtQuick
import Tandrel

// A control in the title bar's slot for extra controls: an icon and a short label on a
// pill that lights up under the focus or the pointer.
Rectangle {
    id: button
    property string icon
    property string label
    signal clicked()
    activeFocusOnTab: true
    implicitWidth: content.implicitWidth + Units.w(10)
    implicitHeight: Units.sp(22)
    radius: height / 2
    color: activeFocus ? Theme.focus : (mouse.hovered ? Theme.hover : "transparent")

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Units.w(3)
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: Units.sp(12)
            color: Theme.text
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
