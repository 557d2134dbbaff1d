import QtQuick
import Tandrel

// The title-bar control of a folder browser opened as its section's first screen: the
// section's source settings, to choose another source.
Rectangle {
    id: button
    signal clicked()
    objectName: "switchSourceButton"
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
            name: "repeat"
            size: Units.sp(12)
            color: Theme.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("SwitchLine")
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
