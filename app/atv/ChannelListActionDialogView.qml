import QtQuick
import Tandrel

// A click outside the panel closes the menu; Back does too.
FocusScope {
    id: view
    property var screen

    // The Select still held from the long press that opened the menu repeats here; it
    // must not choose an entry.
    Keys.onPressed: (event) => {
        if (event.isAutoRepeat && [Qt.Key_Select, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space].includes(event.key))
            event.accepted = true
    }

    MouseArea {
        anchors.fill: parent
        onClicked: view.screen.close()
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }

    Rectangle {
        anchors.centerIn: parent
        width: Units.w(150)
        height: buttons.height + 2 * Units.h(8)
        radius: 4
        color: "white"
        MouseArea { anchors.fill: parent } // clicks on the panel stay inside
        Column {
            id: buttons
            x: Units.w(8)
            y: Units.h(8)
            width: parent.width - 2 * Units.w(8)
            spacing: Units.h(4)
            SourceButton {
                objectName: "renameSourceButton"
                focus: true
                width: parent.width
                text: qsTr("Rename")
                idleColor: "transparent"
                textColor: Qt.rgba(0, 0, 0, 0.87)
                onClicked: view.screen.rename()
            }
            SourceButton {
                objectName: "deleteSourceButton"
                width: parent.width
                text: qsTr("Delete")
                idleColor: "transparent"
                textColor: Qt.rgba(0, 0, 0, 0.87)
                onClicked: view.screen.remove()
            }
        }
    }
}
