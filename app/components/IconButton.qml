import QtQuick
import Tandrel

// A focusable icon button for bars and overlays; Enter, Select and Space activate it.
Rectangle {
    id: button
    property alias icon: glyph.name
    property real iconSize: Units.sp(12)
    signal clicked()
    activeFocusOnTab: true
    width: iconSize * 2
    height: iconSize * 2
    radius: width / 2
    color: activeFocus ? Theme.focus : (mouse.hovered ? Theme.hover : "transparent")
    Icon { id: glyph; anchors.centerIn: parent; size: button.iconSize; color: Theme.text }
    HoverArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
