import QtQuick
import Tandrel

// A focusable text button. Enter and Select reach `clicked`
// through the frame; a mouse long press is `longPressed`.
Rectangle {
    id: button
    property alias text: label.text
    property int alignment: Text.AlignHCenter
    property color idleColor: Theme.cell
    property color textColor: Theme.text
    // Laid over idleColor under the pointer; a light panel wants a dark wash.
    property color hoverColor: Theme.hover
    signal clicked()
    signal longPressed()
    activeFocusOnTab: true
    height: Units.h(20)
    implicitWidth: label.implicitWidth + Units.w(16)
    radius: 4
    color: activeFocus ? Theme.focus : idleColor

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: button.hoverColor
        visible: mouse.hovered && !button.activeFocus
    }
    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Units.w(8)
        anchors.rightMargin: Units.w(8)
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: button.alignment
        color: button.activeFocus ? Theme.text : button.textColor
        font.pixelSize: Units.sp(12)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    HoverArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.clicked()
        onPressAndHold: button.longPressed()
    }
}
