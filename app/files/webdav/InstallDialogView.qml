import QtQuick
import Tandrel

// One panel for every step: the offer, the download's progress, the offer to install and a
// failed download. Whenever the step shows buttons, one of them holds the focus.
ModalPanel {
    id: view
    required property InstallDialog screen
    readonly property string step: view.screen.step
    readonly property color textColor: Theme.navy100
    closeOnOutsideClick: false
    panelWidth: Math.min(Units.w(260), width * 0.8)
    objectName: "installDialog"

    // A hidden button keeps the focus it had: while no button shows, the progress holds it,
    // so Select cannot press a button the user does not see.
    function focusDefault() {
        if (view.step === "")
            downloadButton.focus = true
        else if (view.step === "WaitForInstall")
            installButton.focus = true
        else if (view.step === "Failed")
            cancelButton.focus = true
        else
            progress.focus = true
    }
    // Once the step's bindings have shown its items.
    Timer { id: focusLater; interval: 0; onTriggered: view.focusDefault() }
    onStepChanged: focusLater.restart()
    Component.onCompleted: view.focusDefault()

    Text {
        objectName: "installMessage"
        visible: view.step !== "Downloading"
        width: parent.width
        text: view.step === "WaitForInstall" ? qsTr("Download Complete, Install Now？")
            : view.step === "Failed" ? qsTr("Download Failed")
              + (view.screen.failedStatus > 0 ? " (HTTP " + view.screen.failedStatus + ")" : "")
            : qsTr("Apk detected, Do you want to download And install?")
        wrapMode: Text.Wrap
        font.pixelSize: Units.sp(12)
        color: view.textColor
    }

    Column {
        id: progress
        objectName: "downloadProgress"
        visible: view.step === "Downloading"
        width: parent.width
        spacing: Units.h(5)
        Text {
            objectName: "progressText"
            anchors.horizontalCenter: parent.horizontalCenter
            // Without a size there is no share to show: the amount received stands in.
            text: view.screen.sizeKnown ? Math.floor(view.screen.progress * 100) + "%"
                : (view.screen.receivedMegabytes).toFixed(1) + " MB"
            font.pixelSize: Units.sp(14)
            color: view.textColor
        }
        Rectangle {
            objectName: "progressTrack"
            width: parent.width
            height: Units.h(4)
            radius: height / 2
            color: Theme.divider
            Rectangle {
                objectName: "progressBar"
                visible: view.screen.sizeKnown
                width: parent.width * view.screen.progress
                height: parent.height
                radius: parent.radius
                color: Theme.focus
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Downloading...")
            font.pixelSize: Units.sp(12)
            color: view.textColor
        }
    }

    TextButton {
        id: downloadButton
        objectName: "downloadButton"
        visible: view.step === ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Download")
        idleColor: Theme.confirm
        onClicked: view.screen.download()
    }
    TextButton {
        id: installButton
        objectName: "installButton"
        visible: view.step === "WaitForInstall"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Install")
        idleColor: Theme.confirm
        onClicked: view.screen.install()
    }
    TextButton {
        id: cancelButton
        objectName: "cancelButton"
        visible: view.step !== "Downloading"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Units.w(130)
        text: qsTr("Cancel")
        idleColor: Theme.decline
        onClicked: view.screen.close()
    }
}
