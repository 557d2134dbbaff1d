import QtQuick
import QtQuick.Controls.Basic
import Tandrel

// A label 60 units wide and a right-aligned single-line field with an underline.
// Enter or Select in the field is `accepted`; Left and Right stay in the text, Up and Down
// go on to the frame, which moves focus to the neighbouring row.
FocusScope {
    id: row
    property alias label: caption.text
    property alias hint: field.placeholderText
    property alias text: field.text
    property alias fieldName: field.objectName
    signal accepted()
    width: parent ? parent.width : 0
    height: Units.h(30)

    Text {
        id: caption
        width: Units.w(60)
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font.pixelSize: Units.sp(12)
        elide: Text.ElideRight
    }
    TextField {
        id: field
        focus: true
        anchors.left: caption.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: TextInput.AlignRight
        color: "white"
        placeholderTextColor: Qt.rgba(1, 1, 1, 0.5)
        selectionColor: Theme.selection
        font.pixelSize: Units.sp(12)
        background: Item {
            implicitHeight: Units.h(24)
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: field.activeFocus ? 2 : 1
                color: field.activeFocus ? Theme.focus : "#D3D3D3"
            }
        }
        Keys.onPressed: (event) => {
            switch (event.key) {
            case Qt.Key_Return:
            case Qt.Key_Enter:
            case Qt.Key_Select:
                row.accepted()
                event.accepted = true
                break
            case Qt.Key_Left:
            case Qt.Key_Right:
                // Moving the cursor past either end must not jump to another control.
                if (event.modifiers === Qt.NoModifier || event.modifiers === Qt.KeypadModifier)
                    event.accepted = (event.key === Qt.Key_Left && field.cursorPosition === 0 && field.selectedText === "")
                            || (event.key === Qt.Key_Right && field.cursorPosition === field.length && field.selectedText === "")
                break
            }
        }
    }
}
