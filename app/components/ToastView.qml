import QtQuick
import Tandrel

// Centred, fading in and out over 250 ms.
Rectangle {
    id: toast
    anchors.centerIn: parent
    width: Math.min(label.implicitWidth + 40, parent.width - 100)
    height: label.implicitHeight + 20
    radius: 10
    color: Theme.toast
    opacity: Toast.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 250 } }

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, toast.parent.width - 140)
        text: Toast.text
        color: Theme.text
        font.pixelSize: 15
        font.weight: Font.Normal
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
