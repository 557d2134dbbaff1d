import QtQuick
import Tandrel

ModalPanel {
    id: view
    required property ChannelListReloadDialog screen
    onOutsideClicked: view.screen.close()

    Text {
        width: parent.width
        text: qsTr("Detected that the current live streaming source has been updated, do you want to reload it?")
        wrapMode: Text.Wrap
        font.pixelSize: Units.sp(12)
        color: Theme.panelText
    }
    TextButton {
        objectName: "reloadYesButton"
        focus: true
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Yes")
        idleColor: Theme.confirm
        onClicked: view.screen.yes()
    }
    TextButton {
        objectName: "reloadNoButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("No")
        idleColor: Theme.decline
        onClicked: view.screen.no()
    }
}
