import QtQuick
import Tandrel

// A focusable progress slider for the players, drawn without Qt Quick Controls. Dragging
// reports began / moved / ended with the value under the pointer; Left and Right on the
// focused slider ask for a step back or forward.
FocusKeyboardListener {
    id: slider
    property real value: 0
    readonly property real shownValue: dragging ? dragValue : Math.max(0, Math.min(1, value))
    property bool dragging: false
    property real dragValue: 0
    signal began()
    signal moved(real value)
    signal ended(real value)
    signal stepped(int direction)
    activeFocusOnTab: true
    height: Units.sp(20)

    function valueAt(x: real): real {
        return Math.max(0, Math.min(1, x / track.width))
    }

    onKeyPressed: (event) => {
        if (event.action === InputAction.Left || event.action === InputAction.Right) {
            slider.stepped(event.action === InputAction.Left ? -1 : 1)
            event.accepted = true
        }
    }
    // A seek by Left or Right leaves the focus here: the ring shows where it is.
    Rectangle {
        objectName: "sliderFocusRing"
        anchors.fill: parent
        anchors.leftMargin: -Units.sp(6)
        anchors.rightMargin: -Units.sp(6)
        radius: height / 2
        visible: slider.activeFocus
        color: Theme.hover
        border.color: Theme.focus
        border.width: Math.max(2, Units.sp(1))
    }
    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: slider.activeFocus ? Units.sp(6) : Units.sp(3)
        radius: height / 2
        color: Theme.textHint
        Rectangle {
            width: parent.width * slider.shownValue
            height: parent.height
            radius: parent.radius
            color: Theme.focus
        }
    }
    Rectangle {
        x: track.width * slider.shownValue - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: slider.activeFocus ? Units.sp(16) : Units.sp(10)
        height: width
        radius: width / 2
        color: slider.activeFocus ? Theme.focus : Theme.text
        border.color: Theme.text
        border.width: slider.activeFocus ? Math.max(2, Units.sp(1)) : 0
    }
    HoverArea {
        anchors.fill: parent
        onPressed: (mouse) => {
            slider.dragging = true
            slider.dragValue = slider.valueAt(mouse.x)
            slider.began()
            slider.moved(slider.dragValue)
        }
        onPositionChanged: (mouse) => {
            if (!slider.dragging)
                return
            slider.dragValue = slider.valueAt(mouse.x)
            slider.moved(slider.dragValue)
        }
        onReleased: (mouse) => {
            if (!slider.dragging)
                return
            slider.dragging = false
            slider.ended(slider.valueAt(mouse.x))
        }
    }
}
