import QtQuick
import Tandrel

ModalPanel {
    id: view
    required property ConfirmDialog screen
    objectName: "confirmDialog"
    panelWidth: Units.w(220)
    onOutsideClicked: view.screen.close()

    Text {
        objectName: "confirmMessage"
        width: parent.width
        text: view.screen.message
        wrapMode: Text.Wrap
        font.pixelSize: Units.sp(12)
        color: Theme.navy100
    }
    TextButton {
        objectName: "confirmButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: view.screen.confirmLabel
        onClicked: view.screen.confirm()
    }
    TextButton {
        objectName: "confirmCancelButton"
        focus: true
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Cancel")
        onClicked: view.screen.close()
    }
}
