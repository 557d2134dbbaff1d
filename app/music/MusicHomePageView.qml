pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The six tabs (Chinese only) and the selected tab's album grid; "搜索" in the title bar.
FocusScope {
    id: view
    required property MusicHomePage screen

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        action: TitleBarButton {
            objectName: "musicSearchButton"
            icon: "search"
            label: "搜索"
            onClicked: view.screen.openSearch()
        }

        Column {
            width: page.width
            height: page.bodyHeight
            TabStrip {
                id: tabs
                objectName: "tabStrip"
                width: parent.width
                model: view.screen.tabNames
                current: view.screen.currentTab
                onTabClicked: (index) => view.screen.selectTab(index)
            }
            Flickable {
                id: gridArea
                width: parent.width
                height: parent.height - tabs.height
                contentHeight: albums.height
                clip: true
                Grid {
                    id: albums
                    columns: 6
                    Repeater {
                        model: view.screen.grid.albums
                        delegate: MusicCard {
                            required property int index
                            required name
                            required author
                            required cover
                            tileName: "albumCard" + index
                            width: gridArea.width / 6
                            height: width / 0.8
                            onClicked: view.screen.openAlbum(index)
                        }
                    }
                }
            }
        }
    }
}
