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
            focus: index === Math.max(0, view.screen.marked)
            width: view.panelWidth - 2 * view.padding
            text: modelData
            idleColor: "transparent"
            textColor: index === view.screen.marked ? Theme.focus : Theme.panelText
            hoverColor: Theme.panelHover
            onClicked: view.screen.choose(index)
        }
    }
}
