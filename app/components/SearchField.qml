import QtQuick
import QtQuick.Controls.Basic
import Tandrel

// A keyword field on a rounded panel; Select (Return, keypad Enter, OK) in it is `submitted`.
FocusKeyboardListener {
    id: box
    property alias text: field.text
    property alias hint: field.placeholderText
    property alias fieldName: field.objectName
    signal edited(string text)
    signal submitted()
    width: parent ? parent.width : 0
    height: Units.h(20)
    onKeyPressed: (event) => {
        if (event.action !== InputAction.Select)
            return
        event.accepted = true
        box.submitted()
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.cell
        border.color: Theme.focus
        border.width: field.activeFocus ? Units.sp(1) : 0
        TextField {
            id: field
            anchors.fill: parent
            anchors.leftMargin: Units.w(8)
            anchors.rightMargin: Units.w(8)
            focus: true
            placeholderTextColor: Theme.textHint
            color: Theme.text
            font.pixelSize: Units.sp(12)
            verticalAlignment: TextInput.AlignVCenter
            background: null
            onTextEdited: box.edited(text)
        }
    }
}
