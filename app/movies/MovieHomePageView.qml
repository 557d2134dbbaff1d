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
        if (view.screen.keyMode === MovieHomePage.TabMode && tabStrip.currentItem)
            tabStrip.currentItem.forceActiveFocus()
        else if (view.screen.keyMode === MovieHomePage.ButtonMode)
            view.buttons[view.screen.currentButton].forceActiveFocus()
        else if (gridPages.count > 0)
            (gridPages.itemAt(0) as LibraryGridView).focusCurrent()
    }

    Connections {
        target: view.screen
        function onKeyModeChanged() { view.applyFocus() }
        function onCurrentTabChanged() {
            tabStrip.currentIndex = view.screen.currentTab
            view.applyFocus()
        }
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
            ListView {
                id: tabStrip
                objectName: "tabStrip"
                width: parent.width
                height: Units.h(26)
                orientation: ListView.Horizontal
                visible: view.screen.loaded && count > 0
                focus: true
                model: view.screen.tabNames
                currentIndex: view.screen.currentTab
                highlightFollowsCurrentItem: true
                highlightMoveDuration: 300
                highlightRangeMode: ListView.ApplyRange
                preferredHighlightBegin: Units.w(30)
                preferredHighlightEnd: width - Units.w(30)
                leftMargin: Units.w(22)
                delegate: Rectangle {
                    id: tab
                    required property int index
                    required property string modelData
                    objectName: "tab" + index
                    signal clicked()
                    width: label.implicitWidth + Units.w(16)
                    height: tabStrip.height
                    focus: ListView.isCurrentItem
                    activeFocusOnTab: true
                    color: activeFocus ? Theme.hover : "transparent"
                    radius: Units.sp(4)
                    onActiveFocusChanged: if (activeFocus) view.screen.focusEntered(MovieHomePage.TabMode)
                    onClicked: view.screen.selectTab(index)
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: tab.modelData
                        color: Theme.text
                        font.pixelSize: Units.sp(13)
                        font.bold: true
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: label.implicitWidth
                        height: Units.sp(2)
                        color: Theme.focus
                        visible: tab.index === view.screen.currentTab
                    }
                    HoverArea {
                        anchors.fill: parent
                        onClicked: tab.clicked()
                    }
                }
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
