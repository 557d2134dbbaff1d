import QtQuick
import Tandrel

// The root of a dialog's view: a white panel centred over a dimmed backdrop; a click
// beside the panel is outsideClicked (the dialog closes). Children go into the panel's column.
FocusScope {
    id: modal
    property real panelWidth: Units.w(150)
    property real padding: Units.w(10)
    property bool closeOnOutsideClick: true
    default property alias content: column.data
    signal outsideClicked()

    // Takes the hover too, so the screen below sees the pointer leave its controls.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (modal.closeOnOutsideClick) modal.outsideClicked()
    }
    Rectangle { anchors.fill: parent; color: Theme.scrim }

    Rectangle {
        objectName: "modalPanel"
        anchors.centerIn: parent
        width: modal.panelWidth
        height: column.height + 2 * modal.padding
        radius: 4
        color: Theme.panel
        MouseArea { anchors.fill: parent } // clicks on the panel stay inside
        Column {
            id: column
            x: modal.padding
            y: modal.padding
            width: parent.width - 2 * modal.padding
            spacing: Units.h(5)
        }
    }
}
