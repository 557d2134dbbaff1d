import QtQuick
import Tandrel

// The window panel: each operation in words, the current state beside the one it toggles.
ModalPanel {
    id: view
    required property WindowPanel screen
    objectName: "windowPanel"
    panelWidth: Units.w(170)
    onOutsideClicked: view.screen.close()

    component Entry: TextButton {
        width: parent ? parent.width : 0
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
    }

    Entry {
        objectName: "windowFullScreenEntry"
        focus: true
        text: view.screen.fullScreen ? qsTr("Leave full screen") : qsTr("Full screen")
        onClicked: view.screen.toggleFullScreen()
    }
    Entry {
        id: onTop
        objectName: "windowAlwaysOnTopEntry"
        text: qsTr("Always on top")
        onClicked: view.screen.toggleAlwaysOnTop()
        Icon {
            objectName: "windowAlwaysOnTopMark"
            anchors.right: parent.right
            anchors.rightMargin: Units.w(8)
            anchors.verticalCenter: parent.verticalCenter
            visible: view.screen.alwaysOnTop
            name: "check"
            size: Units.sp(12)
            color: onTop.activeFocus ? Theme.text : Theme.focus
        }
    }
    Entry {
        objectName: "windowMinimiseEntry"
        text: qsTr("Minimise")
        onClicked: view.screen.minimise()
    }
    Entry {
        objectName: "windowQuitEntry"
        text: qsTr("Quit")
        onClicked: view.screen.quit()
    }
}
