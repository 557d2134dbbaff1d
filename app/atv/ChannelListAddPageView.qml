import QtQuick
import Tandrel

FocusScope {
    id: view
    required property ChannelListAddPage screen

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: qsTr("Add PlayList")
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
                hint: qsTr("input")
                onTextChanged: if (view.screen) view.screen.name = text
                onAccepted: urlRow.forceActiveFocus()
            }
            SourceTextRow {
                id: urlRow
                fieldName: "urlField"
                label: qsTr("Url")
                hint: qsTr("input,m3u/txt")
                onTextChanged: if (view.screen) view.screen.url = text
                onAccepted: view.screen.done()
            }
            TextButton {
                objectName: "doneButton"
                width: parent.width
                text: qsTr("Done")
                onClicked: view.screen.done()
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Or")
                color: Theme.text
                font.pixelSize: Units.sp(12)
            }
            TextButton {
                objectName: "fileButton"
                width: parent.width
                text: qsTr("Add From File(m3u/txt)")
                onClicked: view.screen.addFromFile()
            }
        }
    }
}
