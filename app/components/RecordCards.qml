pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// A list of records as cards under a centred add control: the body of the source settings
// and of the WebDAV server list. A card opens on a press and offers its menu on a long press.
FocusScope {
    id: view
    required property Screen screen
    property string title
    property string addText
    property string addButtonName: "addButton"
    property string cardName: "card"
    property var names: []
    // The card to focus after the list changed; -1 is the add control.
    property int focusIndex: -1
    // The card of the record in use; -1: none.
    property int markedIndex: -1
    signal addClicked()
    signal cardClicked(int index)
    signal cardLongPressed(int index)

    function restoreFocus() {
        const card = view.focusIndex >= 0 ? cards.itemAt(view.focusIndex) : null
        if (card)
            card.forceActiveFocus()
        else
            addButton.forceActiveFocus()
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.restoreFocus() }
    onNamesChanged: focusLater.restart()
    onFocusIndexChanged: focusLater.restart()
    Connections {
        target: view.screen
        function onReadyChanged() { focusLater.restart() }
    }

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.title
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(4)

            Item { width: 1; height: Units.h(30); visible: cards.count === 0 }

            // Down from the centred add control goes to the first card, wherever it lies.
            FocusKeyboardListener {
                width: content.width
                height: addButton.height
                focus: true
                onKeyPressed: (event) => {
                    if (event.action !== InputAction.Down || cards.count === 0)
                        return
                    event.accepted = true
                    cards.itemAt(0).forceActiveFocus()
                }
                AddButton {
                    id: addButton
                    buttonName: view.addButtonName
                    width: parent.width
                    focus: true
                    text: view.addText
                    onClicked: view.addClicked()
                }
            }

            Flow {
                width: content.width
                spacing: Units.w(10)
                Repeater {
                    id: cards
                    model: view.names
                    delegate: FolderCard {
                        required property int index
                        required property string modelData
                        tileName: view.cardName + index
                        label: modelData
                        autofocus: index === view.focusIndex
                        marked: index === view.markedIndex
                        onClicked: view.cardClicked(index)
                        onLongPressed: view.cardLongPressed(index)
                    }
                }
            }

            Item { width: 1; height: Units.h(5) }
        }
    }
}
