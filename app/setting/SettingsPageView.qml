import QtQuick
import Tandrel
import "../components"

FocusScope {
    id: view
    property var screen

    Rectangle { anchors.fill: parent; color: Theme.page }
    Column {
        anchors.fill: parent
        TitleBarView { id: titleBar; title: qsTr("Settings"); showBack: true; screen: view.screen }
        Flickable {
            width: parent.width
            height: parent.height - titleBar.height
            contentHeight: entries.height + Units.h(10)
            clip: true
            Column {
                id: entries
                y: Units.h(10)
                x: Units.w(30)
                width: parent.width - 2 * Units.w(30)
                SettingCell {
                    objectName: "privacyCell"
                    focus: true
                    label: qsTr("Privacy")
                    onClicked: view.screen.openPrivacy()
                }
                SettingCell {
                    objectName: "aboutCell"
                    label: qsTr("About")
                    onClicked: view.screen.openAbout()
                }
            }
        }
    }
}
