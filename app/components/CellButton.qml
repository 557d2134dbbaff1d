import QtQuick
import Tandrel

// A large focusable cell with an icon above its label.
Rectangle {
    id: cell
    property string label
    property string icon
    signal clicked()
    activeFocusOnTab: true
    radius: 8
    color: activeFocus ? Theme.focus : Theme.cell

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.hover
        visible: mouse.hovered && !cell.activeFocus
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: Units.sp(6)
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: cell.icon; size: Units.sp(24); color: Theme.text }
        Text {
            width: parent.width
            text: cell.label
            color: Theme.text
            font.pixelSize: Units.sp(12)
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
    }
    HoverArea {
        id: mouse
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}
