import QtQuick
import Tandrel

FocusScope {
    id: view
    required property HomePage screen

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: "Tandrel"
        Item {
            width: page.width
            height: page.bodyHeight
            Row {
                anchors.centerIn: parent
                spacing: Units.w(30)
                CellButton {
                    id: tvCell
                    objectName: "tvCell"
                    focus: true
                    height: Units.sp(120); width: height * 0.75
                    icon: "tv"; label: qsTr("TV")
                    // With a list stored, Select opens the player: the engine loads from the press on.
                    property bool leadsToPlayback: true
                    onClicked: view.screen.openTv()
                }
                CellButton {
                    objectName: "moviesCell"
                    height: Units.sp(120); width: height * 0.75
                    icon: "film"; label: qsTr("Movies")
                    onClicked: view.screen.openMovies()
                }
                CellButton {
                    objectName: "musicCell"
                    height: Units.sp(120); width: height * 0.75
                    icon: "music"; label: qsTr("Music")
                    onClicked: view.screen.openMusic()
                }
            }
        }
    }
}
