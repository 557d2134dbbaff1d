import QtQuick
import Tandrel

// "A new version": Download, and Cancel unless the update is forced. A click beside the
// panel closes it in both cases.
ModalPanel {
    id: view
    required property UpdateDialog screen
    objectName: "updateDialog"
    onOutsideClicked: view.screen.close()

    Text {
        objectName: "updateMessage"
        width: parent.width
        text: qsTr("Tandrel has released a new version. Download And install now?")
        wrapMode: Text.Wrap
        font.pixelSize: Units.sp(12)
        color: Theme.navy100
    }
    TextButton {
        objectName: "updateDownloadButton"
        focus: true
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Download")
        onClicked: view.screen.download()
    }
    TextButton {
        objectName: "updateCancelButton"
        visible: !view.screen.forced
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Cancel")
        onClicked: view.screen.close()
    }
}
