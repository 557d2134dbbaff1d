pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// Backdrop with the facts and Favourites beside it; the seasons (when there are two or
// more), the chosen season's episodes by number, the people below.
FocusScope {
    id: view
    required property SeriesDetailPage screen

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        contentHeight: content.height + Units.h(20)

        Column {
            id: content
            x: Units.w(30)
            y: Units.h(6)
            width: page.width - 2 * Units.w(30)
            spacing: Units.h(12)
            Row {
                spacing: Units.w(14)
                CardPicture {
                    objectName: "backdrop"
                    width: Units.w(240)
                    height: Units.w(160)
                    source: view.screen.backdrop
                }
                Column {
                    width: content.width - Units.w(240) - Units.w(14)
                    spacing: Units.h(6)
                    TitleFacts {
                        page: view.screen
                        width: parent.width
                        showArea: false
                        showDirector: false
                    }
                    IconTextButton {
                        objectName: "favoriteButton"
                        focus: true
                        width: Units.w(110)
                        icon: "heart"
                        iconColor: view.screen.favorite ? "#E53935" : Theme.text
                        label: qsTr("Favorites")
                        onClicked: view.screen.toggleFavorite()
                    }
                }
            }
            // The row itself takes the focus, as wide as the page: Down from Favourites lands
            // in it (on the chosen season) however few seasons sit at its left end, rather
            // than on an episode nearer below.
            ListView {
                objectName: "seasonRow"
                width: content.width
                height: Units.h(24)
                visible: count >= 2
                activeFocusOnTab: count >= 2
                orientation: ListView.Horizontal
                spacing: Units.w(6)
                model: view.screen.seasonNames
                currentIndex: view.screen.selectedSeason
                delegate: TextButton {
                    required property int index
                    required property string modelData
                    objectName: "season" + index
                    focus: ListView.isCurrentItem
                    width: Units.w(90)
                    text: modelData
                    idleColor: index === view.screen.selectedSeason ? Theme.selection : Theme.cell
                    onClicked: view.screen.chooseSeason(index)
                }
            }
            Flow {
                width: content.width
                spacing: Units.w(6)
                visible: view.screen.seasonNames.length > 0
                Repeater {
                    model: view.screen.episodeCount
                    delegate: TextButton {
                        required property int index
                        objectName: "episode" + index
                        width: Units.w(40)
                        text: String(index + 1)
                        onClicked: view.screen.chooseEpisode(index)
                    }
                }
            }
            PeopleSection {
                page: view.screen
                width: content.width
            }
        }
    }
}
