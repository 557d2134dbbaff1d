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
    color: activeFocus || mouse.containsMouse ? Theme.focus : Theme.cell

    Column {
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: Units.sp(6)
        Icon { anchors.horizontalCenter: parent.horizontalCenter; name: cell.icon; size: Units.sp(24) }
        Text {
            width: parent.width
            text: cell.label
            color: "white"
            font.pixelSize: Units.sp(12)
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: cell.clicked()
    }
}
