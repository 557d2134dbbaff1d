import QtQuick
import Tandrel

// One row of the folder picker: the folder's name (opens it) and a button that picks it.
EnsureVisible {
    id: row
    property string icon: "folder"
    property string title
    property string buttonText
    property string rowName
    signal opened()
    signal picked()
    alignment: 0.5
    width: parent ? parent.width : 0
    height: Units.h(30)

    TextButton {
        id: nameButton
        objectName: row.rowName + "Name"
        focus: true
        anchors.left: parent.left
        anchors.right: pickButton.left
        anchors.rightMargin: Units.w(10)
        anchors.verticalCenter: parent.verticalCenter
        height: Units.h(26)
        idleColor: "transparent"
        alignment: Text.AlignLeft
        text: "      " + row.title
        onClicked: row.opened()
        Icon {
            x: Units.w(6)
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: Units.sp(14)
            color: Theme.text
        }
    }
    TextButton {
        id: pickButton
        objectName: row.rowName + "Pick"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Units.w(120)
        text: row.buttonText
        onClicked: row.picked()
    }
}
