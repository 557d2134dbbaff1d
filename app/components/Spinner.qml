pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// A white circular spinner, drawn without Qt Quick Controls so start-up does not load them.
// It turns in eight steps a second, not at the display's rate: every step redraws the whole
// window (and the video beneath it), which at 60 a second kept a core busy during each load.
Item {
    id: spinner
    property bool running: visible
    property int step: 0
    rotation: step * 45
    width: 40
    height: 40
    Repeater {
        model: 8
        Rectangle {
            required property int index
            x: spinner.width / 2 - width / 2 + spinner.width * 0.38 * Math.cos(index * Math.PI / 4)
            y: spinner.height / 2 - height / 2 + spinner.height * 0.38 * Math.sin(index * Math.PI / 4)
            width: spinner.width * 0.16
            height: width
            radius: width / 2
            color: Theme.text
            opacity: 0.25 + 0.75 * index / 7
        }
    }
    Timer {
        interval: 125
        repeat: true
        running: spinner.running && spinner.visible
        onTriggered: spinner.step = (spinner.step + 1) % 8
    }
}
