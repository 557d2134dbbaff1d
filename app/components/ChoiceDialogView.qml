pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

ModalPanel {
    id: view
    required property ChoiceDialog screen
    onOutsideClicked: view.screen.close()
    // Wide enough for the longest choice (the sort entries), never narrower than usual.
    panelWidth: Math.max(Units.w(150), view.widestLabel() + 2 * view.padding + Units.w(16))

    function widestLabel() {
        let widest = 0
        for (const label of view.screen.labels) {
            metrics.text = label
            widest = Math.max(widest, metrics.advanceWidth)
        }
        return widest
    }
    TextMetrics { id: metrics; font.pixelSize: Units.sp(12) }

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
