import QtQuick
import Tandrel

// One channel of the channel menu: a mark for the channel playing, its number, its logo,
// then the caller's content (the name, and what else a row tells of the channel) and a
// heart for a favourite.
Item {
    id: row
    property int number
    property url logo
    property string name
    property bool playing
    property bool favourite
    default property alias content: details.data

    Row {
        anchors.fill: parent
        Item {
            width: Units.w(14)
            height: parent.height
            Icon {
                anchors.centerIn: parent
                name: "play"
                size: Units.sp(16) * 0.7
                color: Theme.text
                visible: row.playing
            }
        }
        Text {
            objectName: "channelNumber"
            width: Units.w(20)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: row.number > 0 ? String(row.number) : ""
            color: Theme.textHint
            font.pixelSize: Units.sp(11)
        }
        Item { width: Units.w(4); height: 1 }
        ChannelBadge {
            objectName: "channelBadge"
            anchors.verticalCenter: parent.verticalCenter
            width: Units.sp(40)
            height: Units.sp(26)
            logo: row.logo
            name: row.name
        }
        Item { width: Units.w(4); height: 1 }
        Item {
            id: details
            width: Math.max(0, parent.width - x - heart.width)
            height: parent.height
        }
        Item {
            id: heart
            width: Units.w(12)
            height: parent.height
            Icon {
                objectName: "favouriteMark"
                anchors.centerIn: parent
                name: "heart"
                size: Units.sp(12)
                color: Theme.text
                visible: row.favourite
            }
        }
    }
}
