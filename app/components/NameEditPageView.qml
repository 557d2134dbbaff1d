import QtQuick
import Tandrel

// Every rename screen: the name row and Save, under the title "Rename".
FocusScope {
    id: view
    required property NameEditPage screen
    Component.onCompleted: nameRow.text = view.screen.name

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: qsTr("Rename")
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            y: Units.h(10)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(8)
            SourceTextRow {
                id: nameRow
                focus: true
                fieldName: "nameField"
                label: qsTr("Name")
                hint: qsTr("Nullable")
                onTextChanged: view.screen.name = text
                onAccepted: view.screen.save()
            }
            TextButton {
                objectName: "saveButton"
                width: parent.width
                text: qsTr("Save")
                onClicked: view.screen.save()
            }
        }
    }
}
