import QtQuick
import Tandrel

// Centred, fading in and out over 250 ms; sized with the window, so it reads from a sofa.
// It never covers the focused control (`avoid`): it moves to the half of the window the
// focus is not in.
Rectangle {
    id: toast
    property rect avoid
    readonly property real centredY: (parent.height - height) / 2
    readonly property bool covers: avoid.width > 0 && centredY < avoid.y + avoid.height && centredY + height > avoid.y
    readonly property bool focusAbove: avoid.y + avoid.height / 2 < parent.height / 2
    x: (parent.width - width) / 2
    y: !covers ? centredY
               : focusAbove ? Math.min(parent.height - height, avoid.y + avoid.height + (parent.height - avoid.y - avoid.height - height) / 2)
                            : Math.max(0, (avoid.y - height) / 2)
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
