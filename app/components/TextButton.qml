import QtQuick
import Tandrel

// A focusable text button. Enter and Select reach `clicked`
// through the frame; a mouse long press is `longPressed`.
Rectangle {
    id: button
    property alias text: label.text
    property int alignment: Text.AlignHCenter
    property color idleColor: Theme.cell
    property color textColor: "white"
    signal clicked()
    signal longPressed()
    activeFocusOnTab: true
    height: Units.h(20)
    radius: 4
    color: activeFocus || mouse.containsMouse ? Theme.focus : idleColor

    Text {
        id: label
        anchors.fill: parent
        anchors.leftMargin: Units.w(8)
        anchors.rightMargin: Units.w(8)
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: button.alignment
        color: button.activeFocus || mouse.containsMouse ? "white" : button.textColor
        font.pixelSize: Units.sp(12)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
        onPressAndHold: button.longPressed()
    }
}
