import QtQuick
import Tandrel

ModalPanel {
    id: view
    required property ChannelListActionDialog screen
    onOutsideClicked: view.screen.close()
    padding: Units.w(8)

    TextButton {
        objectName: "renameSourceButton"
        focus: true
        width: parent.width
        text: qsTr("Rename")
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
        onClicked: view.screen.rename()
    }
    TextButton {
        objectName: "deleteSourceButton"
        width: parent.width
        text: qsTr("Delete")
        idleColor: "transparent"
        textColor: Theme.panelText
        hoverColor: Theme.panelHover
        onClicked: view.screen.remove()
    }
}
