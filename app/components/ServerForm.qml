import QtQuick
import Tandrel

// The form of a server-adding screen: Name, Url with its scheme drop-down, UserName,
// Password and Save. Select in any field saves, as the Save button does.
FocusScope {
    id: view
    required property ServerFormPage screen
    // Below the form, kept in view while it scrolls.
    property alias footer: scaffold.footer

    PageScaffold {
        id: scaffold
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.title
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            y: Units.h(10)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(8)
            SourceTextRow {
                focus: true
                fieldName: "nameField"
                label: qsTr("Name")
                hint: view.screen.nameHint
                Component.onCompleted: text = view.screen.name
                onTextChanged: view.screen.name = text
                onAccepted: view.screen.save()
            }
            SourceTextRow {
                fieldName: "addressField"
                label: qsTr("Url")
                hint: view.screen.addressHint
                Component.onCompleted: text = view.screen.address
                onTextChanged: view.screen.address = text
                onAccepted: view.screen.save()
            }
            // The scheme put in front of an address typed without one; as wide as the
            // fields, so Up and Down pass through it.
            Item {
                width: parent.width
                height: schemeButton.height
                Text {
                    id: schemeText
                    anchors.verticalCenter: parent.verticalCenter
                    width: Units.w(72)
                    text: view.screen.scheme
                    color: Theme.text
                    font.pixelSize: Units.sp(12)
                }
                TextButton {
                    id: schemeButton
                    objectName: "schemeButton"
                    anchors.left: schemeText.right
                    anchors.right: parent.right
                    alignment: Text.AlignRight
                    text: view.screen.scheme.replace("://", "") + "  ▾"
                    onClicked: view.screen.chooseScheme()
                }
            }
            SourceTextRow {
                fieldName: "userField"
                label: qsTr("UserName")
                hint: qsTr("input")
                Component.onCompleted: text = view.screen.userName
                onTextChanged: view.screen.userName = text
                onAccepted: view.screen.save()
            }
            SourceTextRow {
                fieldName: "passwordField"
                label: qsTr("Password")
                hint: qsTr("input")
                echoMode: TextInput.Password
                onTextChanged: view.screen.password = text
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
