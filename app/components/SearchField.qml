import QtQuick
import Tandrel

// A keyword field on a rounded panel; Select (Return, keypad Enter, OK) in it opens the
// on-screen keyboard, whose Done is `submitted` (as Select is after physical typing).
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
        if (!field.openKeyboard())
            box.submitted()
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.cell
        border.color: Theme.focus
        border.width: field.activeFocus ? Units.sp(1) : 0
        KeyboardTextField {
            id: field
            title: field.placeholderText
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
            onKeyboardClosed: (submitted) => {
                box.edited(field.text)
                if (submitted)
                    box.submitted()
            }
        }
    }
}
