pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// A white circular spinner, drawn without Qt Quick Controls so start-up does not load them.
Item {
    id: spinner
    property bool running: visible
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
    RotationAnimator on rotation {
        from: 0; to: 360; duration: 1000
        loops: Animation.Infinite
        running: spinner.running
    }
}
