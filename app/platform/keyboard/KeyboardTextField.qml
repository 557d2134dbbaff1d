import QtQuick
import QtQuick.Controls.Basic
import Tandrel

// A text field a remote can fill: OK on it opens the on-screen keyboard, which hands the
// text back when it closes (a screen opening with the focus in the field opens it by itself:
// FirstFocusWatcher). Keys typed on a physical keyboard go straight in, and after them OK
// (Enter) submits as it always did.
TextField {
    id: field
    property string title
    // Typed into by a physical keyboard since the field took the focus.
    property bool typedHere: false
    // The keyboard closed and the text is in the field; by Done when `submitted`.
    signal keyboardClosed(bool submitted)

    onTextEdited: field.typedHere = true
    onActiveFocusChanged: if (!field.activeFocus) field.typedHere = false

    // OK on the field. False when OK should submit instead: after physical typing (once:
    // the next OK opens the keyboard), or where the field lies on no screen.
    function openKeyboard(): bool {
        if (field.typedHere) {
            field.typedHere = false
            return false
        }
        return opener.open(field.text)
    }

    KeyboardOpener {
        id: opener
        field: field
        title: field.title
        masked: field.echoMode === TextInput.Password
        onClosed: (text, submitted) => {
            field.text = text
            field.keyboardClosed(submitted)
        }
    }
}
