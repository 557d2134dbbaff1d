pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The view of both sections' source settings.
FocusScope {
    id: view
    required property SourceSettingPage screen

    // The card the screen names gets focus back whenever the list changed.
    function restoreFocus() {
        const card = view.screen.focusIndex >= 0 ? cards.itemAt(view.screen.focusIndex) : null
        if (card)
            card.forceActiveFocus()
        else
            addButton.forceActiveFocus()
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.restoreFocus() }
    Connections {
        target: view.screen
        function onSourcesChanged() { focusLater.restart() }
        function onReadyChanged() { focusLater.restart() }
    }

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.title
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(4)

            Item { width: 1; height: Units.h(30); visible: cards.count === 0 }

            // Down from the centred add button goes to the first card, wherever it lies.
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
                    buttonName: "addSourceButton"
                    width: parent.width
                    focus: true
                    text: qsTr("Add Media")
                    onClicked: view.screen.addSource()
                }
            }

            Flow {
                width: content.width
                spacing: Units.w(10)
                Repeater {
                    id: cards
                    model: view.screen.names
                    delegate: FolderCard {
                        required property int index
                        required property string modelData
                        tileName: "sourceCard" + index
                        label: modelData
                        autofocus: index === view.screen.focusIndex
                        onClicked: view.screen.chooseSource(index)
                        onLongPressed: view.screen.openSourceMenu(index)
                    }
                }
            }

            Item { width: 1; height: Units.h(5) }
        }
    }
}
