import QtQuick

// A MouseArea whose `hovered` holds only while its screen is the top one. A dialog opened
// by a long press leaves containsMouse set below it until the pointer next moves, and a
// screen hidden under another can keep it after the pointer has gone. The cost: the
// player's title bar shows no hover while the channel menu is open over it.
MouseArea {
    id: area
    readonly property var owner: {
        for (let p = area.parent; p; p = p.parent) {
            if (p.screen && p.screen.isTop !== undefined)
                return p.screen
        }
        return null
    }
    readonly property bool live: visible && enabled && (!owner || owner.isTop)
    readonly property bool hovered: live && containsMouse
    // Off while not live, so the area takes up hovering afresh from the next pointer event.
    hoverEnabled: live
}
