import QtQuick
import Tandrel

// An album: the cover on a rounded panel, the title and, smaller, the author under it. A
// click or Select is `clicked`. A cover that cannot be loaded leaves the panel empty.
EnsureVisible {
    id: card
    property url cover
    property string name
    property string author
    property alias tileName: tile.objectName
    signal clicked()
    alignment: 0.5

    Rectangle {
        id: tile
        signal clicked()
        width: card.width
        height: card.height
        activeFocusOnTab: true
        focus: true
        color: activeFocus ? Theme.focus : (mouse.hovered ? Theme.hover : "transparent")
        radius: Units.sp(8)
        onClicked: card.clicked()

        Column {
            anchors.fill: parent
            anchors.margins: Units.sp(6)
            spacing: Units.h(2)
            Rectangle {
                width: parent.width
                height: parent.height - title.height - byline.height - 2 * parent.spacing
                radius: Units.sp(8)
                color: Theme.cell
                clip: true
                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: Math.round(card.width)
                    source: card.cover
                }
            }
            Text {
                id: title
                width: parent.width
                text: card.name
                color: Theme.text
                font.pixelSize: Units.sp(11)
                elide: Text.ElideRight
            }
            Text {
                id: byline
                width: parent.width
                text: card.author
                color: Theme.textHint
                font.pixelSize: Units.sp(9)
                elide: Text.ElideRight
            }
        }
        HoverArea {
            id: mouse
            anchors.fill: parent
            onClicked: tile.clicked()
        }
    }
}
