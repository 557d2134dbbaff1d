pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The list a player's menu button opens: Up and Down move, Select chooses; the current
// choice is marked. Back is the screen's (it closes the list).
FocusScope {
    id: panel
    property string label
    property var entries: []
    property int selected: 0
    signal chosen(int index)
    readonly property real rowHeight: Units.sp(26)
    width: Units.w(150)
    height: Math.min(list.count, 8) * rowHeight + header.height

    function open() {
        list.currentIndex = Math.max(0, Math.min(panel.selected, list.count - 1))
        list.positionViewAtIndex(list.currentIndex, ListView.Center)
        keys.forceActiveFocus()
    }

    Rectangle { anchors.fill: parent; radius: 4; color: Theme.playerMenu }
    Text {
        id: header
        width: parent.width
        height: Units.sp(22)
        leftPadding: Units.w(6)
        verticalAlignment: Text.AlignVCenter
        text: panel.label
        color: Theme.textHint
        font.pixelSize: Units.sp(11)
    }
    FocusKeyboardListener {
        id: keys
        objectName: "playerMenuList"
        anchors.top: header.bottom
        width: parent.width
        height: parent.height - header.height
        focus: true
        activeFocusOnTab: true
        onKeyPressed: (event) => {
            if (event.action === InputAction.Up) {
                list.decrementCurrentIndex()
            } else if (event.action === InputAction.Down) {
                list.incrementCurrentIndex()
            } else if (event.action === InputAction.Select) {
                panel.chosen(list.currentIndex)
            } else {
                return
            }
            event.accepted = true
        }
        ListView {
            id: list
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.entries
            highlightMoveDuration: 100
            delegate: Rectangle {
                id: row
                required property int index
                required property string modelData
                width: list.width
                height: panel.rowHeight
                color: row.index === list.currentIndex && keys.activeFocus ? Theme.focus
                       : (hover.hovered ? Theme.hover : "transparent")
                Text {
                    anchors.fill: parent
                    leftPadding: Units.w(6)
                    rightPadding: Units.w(6)
                    verticalAlignment: Text.AlignVCenter
                    text: row.modelData
                    elide: Text.ElideRight
                    color: row.index === panel.selected && !(row.index === list.currentIndex && keys.activeFocus)
                           ? Theme.playerChoice : Theme.text
                    font.bold: row.index === panel.selected
                    font.pixelSize: Units.sp(12)
                }
                HoverArea {
                    id: hover
                    anchors.fill: parent
                    onClicked: panel.chosen(row.index)
                }
            }
        }
    }
}
