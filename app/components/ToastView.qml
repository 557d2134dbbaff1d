import QtQuick
import Tandrel

// Centred, fading in and out over 250 ms; sized with the window, so it reads from a sofa.
Rectangle {
    id: toast
    anchors.centerIn: parent
    width: Math.min(label.implicitWidth + Units.w(24), parent.width - Units.w(40))
    height: label.implicitHeight + Units.h(12)
    radius: Units.h(6)
    color: Theme.toast
    opacity: Toast.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.parent.width - Units.w(64))
        text: Toast.text
        color: Theme.text
        font.pixelSize: Units.sp(13)
        font.weight: Font.Normal
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
