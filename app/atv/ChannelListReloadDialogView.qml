import QtQuick
import Tandrel
import "../components"

ModalPanel {
    id: view

    Text {
        width: parent.width
        text: qsTr("Detected that the current live streaming source has been updated, do you want to reload it?")
        wrapMode: Text.Wrap
        font.pixelSize: Units.sp(12)
        color: Qt.rgba(0, 0, 0, 0.87)
    }
    TextButton {
        objectName: "reloadYesButton"
        focus: true
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Yes")
        idleColor: "#E53935"
        onClicked: view.screen.yes()
    }
    TextButton {
        objectName: "reloadNoButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("No")
        idleColor: "#9E9E9E"
        onClicked: view.screen.no()
    }
}
