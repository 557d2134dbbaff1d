import QtQuick
import Tandrel

// The code, large enough to read across the room, what is happening, and the way out.
ModalPanel {
    id: view
    required property QuickConnectPage screen
    panelWidth: Units.w(260)
    onOutsideClicked: view.screen.close()

    Text {
        width: view.panelWidth - 2 * view.padding
        text: qsTr("Sign in with a code")
        color: Theme.panelText
        font.pixelSize: Units.sp(14)
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        objectName: "codeText"
        width: view.panelWidth - 2 * view.padding
        height: Units.h(56)
        text: view.screen.code.split("").join(" ")
        color: Theme.focus
        font.pixelSize: Units.sp(40)
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Text {
        objectName: "statusText"
        width: view.panelWidth - 2 * view.padding
        text: view.screen.status
        color: Theme.panelText
        font.pixelSize: Units.sp(12)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
    TextButton {
        objectName: "retryButton"
        visible: view.screen.failed
        width: view.panelWidth - 2 * view.padding
        text: qsTr("Try Again")
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
        onClicked: view.screen.retry()
    }
    TextButton {
        objectName: "cancelButton"
        focus: true
        width: view.panelWidth - 2 * view.padding
        text: qsTr("Cancel")
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
        onClicked: view.screen.close()
    }
}
