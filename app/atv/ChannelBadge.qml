import QtQuick
import Tandrel

// A channel's logo; its initials on a plain tile while there is none, or it cannot be had.
Rectangle {
    id: badge
    property url logo
    property string name
    readonly property bool showsLogo: picture.status === Image.Ready

    radius: Units.sp(3)
    color: showsLogo ? "transparent" : Theme.cell

    // Up to two letters: the first of the first two words, or the first two of a single word.
    function initials(text: string): string {
        const words = []
        for (const word of text.replace(/_/g, " ").split(" ")) {
            if (word.length > 0)
                words.push(word)
        }
        if (words.length === 0)
            return ""
        if (words.length === 1)
            return words[0].substring(0, 2).toUpperCase()
        return (words[0].charAt(0) + words[1].charAt(0)).toUpperCase()
    }

    Image {
        id: picture
        objectName: "channelLogoPicture"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.height: Math.max(1, Math.round(badge.height * 2))
        source: badge.logo
        visible: badge.showsLogo
    }
    Text {
        objectName: "channelInitials"
        anchors.centerIn: parent
        visible: !badge.showsLogo
        text: badge.initials(badge.name)
        color: Theme.text
        font.pixelSize: Math.max(1, badge.height * 0.42)
        font.bold: true
    }
}
