import QtQuick
import Tandrel

// The server form above the servers found on this network and the sign-in by code.
FocusScope {
    id: view
    required property MediaServerAddPage screen

    ServerForm {
        id: form
        anchors.fill: parent
        anchors.bottomMargin: finder.height
        focus: true
        screen: view.screen
    }
    Rectangle {
        anchors.fill: finder
        color: Theme.page
        Rectangle { width: parent.width; height: 1; color: Theme.textHint }
    }
    ServerFinder {
        id: finder
        anchors.bottom: parent.bottom
        width: parent.width
        screen: view.screen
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
    }
}
