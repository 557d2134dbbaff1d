import QtQuick
import Tandrel

// What runs now (with how far it has got) and what comes next on a channel. Takes no room
// at all when the guide has nothing for the channel.
Column {
    id: line
    required property GuideNowNext info
    property real textSize: Units.sp(11)
    visible: !!info && info.available
    height: visible ? implicitHeight : 0
    spacing: Units.h(1)

    Text {
        objectName: line.objectName + "Now"
        width: line.width
        visible: !!line.info && line.info.nowTitle !== ""
        text: line.info ? line.info.nowTimes + "  " + line.info.nowTitle : ""
        color: Theme.text
        font.pixelSize: line.textSize
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: line.objectName + "Progress"
        visible: !!line.info && line.info.nowTitle !== ""
        width: line.width
        height: Math.max(2, Units.h(1))
        color: Theme.hover
        Rectangle {
            width: parent.width * (line.info ? line.info.progress : 0)
            height: parent.height
            color: Theme.focus
        }
    }
    Text {
        objectName: line.objectName + "Next"
        width: line.width
        visible: !!line.info && line.info.nextTitle !== ""
        text: line.info ? qsTr("Next") + "  " + line.info.nextTimes + "  " + line.info.nextTitle : ""
        color: Theme.textHint
        font.pixelSize: line.textSize
        elide: Text.ElideRight
    }
}
