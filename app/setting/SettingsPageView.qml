import QtQuick
import Tandrel

FocusScope {
    id: view
    required property SettingsPage screen

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: qsTr("Settings")
        showBack: true
        contentHeight: entries.height + Units.h(10)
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
                objectName: "windowCell"
                label: qsTr("Window")
                onClicked: view.screen.openWindowPanel()
            }
            SettingCell {
                objectName: "aboutCell"
                label: qsTr("About")
                onClicked: view.screen.openAbout()
            }
            SettingCell {
                objectName: "cecCell"
                label: qsTr("TV remote and power (HDMI-CEC)")
                value: view.screen.cecEnabled ? qsTr("On") : qsTr("Off")
                onClicked: view.screen.toggleCec()
            }
            SettingCell {
                objectName: "cecStandbyCell"
                label: qsTr("Turn the TV off on quit")
                value: view.screen.cecStandbyOnQuit ? qsTr("On") : qsTr("Off")
                onClicked: view.screen.toggleCecStandbyOnQuit()
            }
        }
    }
}
