import QtQuick
import Tandrel

// One settings entry: label, forward arrow (or the setting's value), a thin line under it.
Item {
    id: cell
    property string label
    property string value // shown instead of the arrow when set
    signal clicked()
    activeFocusOnTab: true
    width: parent ? parent.width : 0
    height: Units.sp(30) + Units.sp(5) + 1 + Units.sp(5)

    Rectangle {
        id: row
        width: parent.width
        height: Units.sp(30)
        radius: 4
        color: cell.activeFocus ? Theme.focus : (mouse.hovered ? Theme.hover : "transparent")
        Text {
            anchors.left: parent.left
            anchors.leftMargin: Units.sp(4)
            anchors.verticalCenter: parent.verticalCenter
            text: cell.label
            color: Theme.text
            font.pixelSize: Units.sp(12)
        }
        Text {
            objectName: "settingValue"
            visible: cell.value !== ""
            anchors.right: parent.right
            anchors.rightMargin: Units.sp(4)
            anchors.verticalCenter: parent.verticalCenter
            text: cell.value
            color: Theme.text
            font.pixelSize: Units.sp(12)
        }
        Icon {
            visible: cell.value === ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "forward"
            size: Units.sp(12)
            color: Theme.text
        }
        HoverArea { id: mouse; anchors.fill: parent; onClicked: cell.clicked() }
    }
    Rectangle {
        y: row.height + Units.sp(5)
        x: Units.sp(10)
        width: parent.width - 2 * Units.sp(10)
        height: 1
        color: Theme.divider
    }
}
