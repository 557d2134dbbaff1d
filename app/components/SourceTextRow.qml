import QtQuick
import Tandrel

// A label 72 units wide and a right-aligned single-line field with an underline.
// Select in the field opens the on-screen keyboard; its Done (or Select after typing on a
// physical keyboard) is `accepted`. Left and Right stay in the text (the input layer leaves
// them to the field), Up and Down go on to the frame, which moves focus to the next row.
FocusKeyboardListener {
    id: row
    property alias label: caption.text
    property alias hint: field.placeholderText
    property alias text: field.text
    property alias fieldName: field.objectName
    property alias echoMode: field.echoMode
    signal accepted()
    width: parent ? parent.width : 0
    height: Units.h(30)
    onKeyPressed: (event) => {
        if (event.action !== InputAction.Select)
            return
        event.accepted = true
        if (!field.openKeyboard())
            row.accepted()
    }

    Text {
        id: caption
        width: Units.w(72)
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.text
        font.pixelSize: Units.sp(12)
        elide: Text.ElideRight
    }
    KeyboardTextField {
        id: field
        focus: true
        title: caption.text
        onKeyboardClosed: (submitted) => { if (submitted) row.accepted() }
        anchors.left: caption.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: TextInput.AlignRight
        color: Theme.text
        placeholderTextColor: Theme.textHint
        selectionColor: Theme.selection
        font.pixelSize: Units.sp(12)
        background: Item {
            implicitHeight: Units.h(24)
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: field.activeFocus ? 2 : 1
                color: field.activeFocus ? Theme.focus : Theme.divider
            }
        }
    }
}
