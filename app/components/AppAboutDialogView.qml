import QtQuick
import Tandrel

// A click outside the panel closes the box; Back does too, and so does its OK button, which
// holds the focus so a remote always has something in sight. Empty until the version came.
ModalPanel {
    id: view
    required property AppAboutDialog screen
    onOutsideClicked: view.screen.close()
    panelWidth: Math.min(Units.w(280), width * 0.8)
    objectName: "aboutDialog"

    Row {
        objectName: "aboutPanel"
        visible: view.screen && view.screen.ready
        spacing: Units.w(5)
        Image {
            source: "qrc:/tandrel/assets/logo.png"
            height: Units.h(36)
            width: height
            fillMode: Image.PreserveAspectFit
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text { text: "Tandrel"; font.pixelSize: Units.sp(13); font.bold: true; color: Theme.panelText }
            Text {
                objectName: "versionText"
                text: view.screen ? "v" + view.screen.version : ""
                font.pixelSize: Units.sp(12)
                color: Theme.panelText
            }
        }
    }
    Text {
        visible: view.screen && view.screen.ready
        width: parent.width
        text: "Powerful Media Manager, Smart Player.\nHomePage: " + (view.screen ? view.screen.homepage : "") + "."
        font.pixelSize: Units.sp(12)
        maximumLineCount: 10
        wrapMode: Text.Wrap
        color: Theme.panelText
    }
    TextButton {
        objectName: "aboutOkButton"
        anchors.right: parent.right
        width: Units.w(60)
        focus: true
        text: qsTr("OK")
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
        onClicked: view.screen.close()
    }
}
