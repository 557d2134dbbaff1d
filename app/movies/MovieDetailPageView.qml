import QtQuick
import Tandrel

// Backdrop with Play and Favourites under it, the facts beside it, the people below.
FocusScope {
    id: view
    required property MovieDetailPage screen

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
                Column {
                    spacing: Units.h(6)
                    CardPicture {
                        objectName: "backdrop"
                        width: Units.w(240)
                        height: Units.w(160)
                        source: view.screen.backdrop
                    }
                    Row {
                        spacing: Units.w(6)
                        IconTextButton {
                            objectName: "playButton"
                            focus: true
                            width: (Units.w(240) - Units.w(6)) / 2
                            icon: "play"
                            label: qsTr("Play")
                            onClicked: view.screen.play()
                        }
                        IconTextButton {
                            objectName: "favoriteButton"
                            width: (Units.w(240) - Units.w(6)) / 2
                            icon: "heart"
                            iconColor: view.screen.favorite ? "#E53935" : Theme.text
                            label: qsTr("Favorites")
                            onClicked: view.screen.toggleFavorite()
                        }
                    }
                }
                TitleFacts {
                    page: view.screen
                    width: content.width - Units.w(240) - Units.w(14)
                }
            }
            PeopleSection {
                page: view.screen
                width: content.width
            }
        }
    }
}
