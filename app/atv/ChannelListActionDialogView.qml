import QtQuick
import Tandrel
import "../components"

ModalPanel {
    id: view
    padding: Units.w(8)

    // The Select still held from the long press that opened the menu repeats here; it
    // must not choose an entry.
    Keys.onPressed: (event) => {
        if (event.isAutoRepeat && [Qt.Key_Select, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space].includes(event.key))
            event.accepted = true
    }

    TextButton {
        objectName: "renameSourceButton"
        focus: true
        width: parent.width
        text: qsTr("Rename")
        idleColor: "transparent"
        textColor: Qt.rgba(0, 0, 0, 0.87)
        onClicked: view.screen.rename()
    }
    TextButton {
        objectName: "deleteSourceButton"
        width: parent.width
        text: qsTr("Delete")
        idleColor: "transparent"
        textColor: Qt.rgba(0, 0, 0, 0.87)
        onClicked: view.screen.remove()
    }
}
