pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The tab strip under the title bar and the selected tab's grid. The focus follows the key
// mode: the selected tab's label, a title-bar button, or a card of the grid.
FocusScope {
    id: view
    required property MovieHomePage screen
    readonly property list<Item> buttons: [switchButton, searchButton, sortButton]

    function applyFocus() {
        if (view.screen.keyMode === MovieHomePage.TabMode)
            tabStrip.focusCurrent()
        else if (view.screen.keyMode === MovieHomePage.ButtonMode)
            view.buttons[view.screen.currentButton].forceActiveFocus()
        else if (gridPages.count > 0)
            (gridPages.itemAt(0) as LibraryGridView).focusCurrent()
    }

    Connections {
        target: view.screen
        function onKeyModeChanged() { view.applyFocus() }
        function onCurrentTabChanged() { view.applyFocus() }
        function onTabsChanged() { focusLater.restart() }
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.applyFocus() }

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        action: Row {
            spacing: Units.w(4)
            TitleBarButton {
                id: switchButton
                objectName: "switchSourceButton"
                icon: "repeat"
                label: qsTr("SwitchLine")
                onClicked: view.screen.runButton(MovieHomePage.SwitchSourceButton)
                onActiveFocusChanged: if (activeFocus) view.screen.focusEntered(MovieHomePage.ButtonMode)
            }
            TitleBarButton {
                id: searchButton
                objectName: "searchButton"
                icon: "search"
                label: qsTr("Search")
                onClicked: view.screen.runButton(MovieHomePage.SearchButton)
                onActiveFocusChanged: if (activeFocus) view.screen.focusEntered(MovieHomePage.ButtonMode)
            }
            TitleBarButton {
                id: sortButton
                objectName: "sortButton"
                icon: "sort"
                label: qsTr("Sort")
                onClicked: view.screen.runButton(MovieHomePage.SortButton)
                onActiveFocusChanged: if (activeFocus) view.screen.focusEntered(MovieHomePage.ButtonMode)
            }
        }

        Column {
            width: page.width
            height: page.bodyHeight
            TabStrip {
                id: tabStrip
                objectName: "tabStrip"
                width: parent.width
                visible: view.screen.loaded && count > 0
                model: view.screen.tabNames
                current: view.screen.currentTab
                onTabClicked: (index) => view.screen.selectTab(index)
                onTabFocused: view.screen.focusEntered(MovieHomePage.TabMode)
            }
            // One grid at a time: a new tab's grid replaces the page of the last one.
            Repeater {
                id: gridPages
                model: view.screen.grid ? [view.screen.grid] : []
                delegate: LibraryGridView {
                    required property LibraryGrid modelData
                    width: page.width
                    height: page.bodyHeight - tabStrip.height
                    grid: modelData
                    onCardFocused: view.screen.focusEntered(MovieHomePage.ContentMode)
                }
            }
        }
    }
}
