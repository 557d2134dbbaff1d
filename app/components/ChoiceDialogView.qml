pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

ModalPanel {
    id: view
    required property ChoiceDialog screen
    onOutsideClicked: view.screen.close()

    Repeater {
        model: view.screen.labels
        delegate: TextButton {
            required property int index
            required property string modelData
            objectName: view.screen.buttonNames[index]
            focus: index === 0
            width: view.panelWidth - 2 * view.padding
            text: modelData
            idleColor: "transparent"
            textColor: Theme.panelText
            hoverColor: Theme.panelHover
            onClicked: view.screen.choose(index)
        }
    }
}
