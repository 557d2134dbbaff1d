import QtQuick
import Tandrel

// A list source's name and the address of its programme guide, then Save.
FocusScope {
    id: view
    required property ChannelListEditPage screen
    Component.onCompleted: {
        nameRow.text = view.screen.name
        guideRow.text = view.screen.guideUrl
    }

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
                onAccepted: view.screen.saveWithGuide()
            }
            SourceTextRow {
                id: guideRow
                fieldName: "guideField"
                label: qsTr("Guide")
                hint: qsTr("XMLTV address (.xml or .xml.gz); empty: the list's own")
                onTextChanged: view.screen.guideUrl = text
                onAccepted: view.screen.saveWithGuide()
            }
            TextButton {
                objectName: "saveButton"
                width: parent.width
                text: qsTr("Save")
                onClicked: view.screen.saveWithGuide()
            }
        }
    }
}
