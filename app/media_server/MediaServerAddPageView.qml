import QtQuick
import Tandrel

// The server form above the servers found on this network and the sign-in by code.
FocusScope {
    id: view
    required property MediaServerAddPage screen

    ServerForm {
        id: form
        anchors.fill: parent
        focus: true
        screen: view.screen
        footer: Column {
            width: parent ? parent.width : 0
            Rectangle { width: parent.width; height: 1; color: Theme.textHint }
            ServerFinder {
                id: finder
                width: parent.width
                screen: view.screen
            }
        }
    }

    // The first focus lands in the name field; a server found while the screen still holds
    // the keyboard back takes it from there, unless the user has moved it meanwhile.
    property bool firstFocusTaken: false
    property bool firstFocusResting: false
    Window.onActiveFocusItemChanged: {
        const focus = Window.activeFocusItem
        if (view.firstFocusTaken) {
            view.firstFocusResting = false
        } else if (focus && focus === view.fieldNamed(form, "nameField")) {
            view.firstFocusTaken = true
            view.firstFocusResting = true
        }
    }

    // The form's fields show what was typed in them; a chosen server is written in.
    function fieldNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = view.fieldNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    Connections {
        target: view.screen
        function onAddressChosen(address: string, name: string) {
            const addressField = view.fieldNamed(form, "addressField")
            if (addressField)
                addressField.text = address
            const nameField = view.fieldNamed(form, "nameField")
            if (nameField)
                nameField.text = name
        }
        function onFoundServersChanged() {
            if (view.screen.holdsKeyboard && view.firstFocusResting && view.screen.isTop)
                finder.focusFirstServer()
        }
    }
}
