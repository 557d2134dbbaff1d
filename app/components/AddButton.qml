import QtQuick
import Tandrel

// The add control of a source list: a large plus above its caption, centred in its row,
// blue when focused; it scrolls into view when it takes the focus.
EnsureVisible {
    id: wrap
    property alias text: caption.text
    property alias buttonName: control.objectName
    signal clicked()
    alignment: 0.5
    height: control.height

    Item {
        id: control
        signal clicked()
        focus: true
        activeFocusOnTab: true
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(plus.width, caption.implicitWidth) + Units.w(10)
        height: plus.height + caption.implicitHeight + Units.h(4)
        onClicked: wrap.clicked()
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: Theme.hover
            visible: mouse.hovered && !control.activeFocus
        }
        Icon {
            id: plus
            anchors.horizontalCenter: parent.horizontalCenter
            name: "plus"
            size: Units.sp(28)
            color: control.activeFocus ? Theme.focus : Theme.text
        }
        Text {
            id: caption
            anchors.top: plus.bottom
            anchors.topMargin: Units.h(2)
            anchors.horizontalCenter: parent.horizontalCenter
            color: control.activeFocus ? Theme.focus : Theme.text
            font.pixelSize: Units.sp(12)
        }
        HoverArea {
            id: mouse
            anchors.fill: parent
            onClicked: control.clicked()
        }
    }
}
