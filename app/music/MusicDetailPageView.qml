pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The album's cover, title, author and "播放全部", then its tracks, each with "03:25".
FocusScope {
    id: view
    required property MusicDetailPage screen

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        contentHeight: content.height + Units.h(20)

        Column {
            id: content
            x: Units.w(30)
            y: Units.h(6)
            width: page.width - 2 * Units.w(30)
            spacing: Units.h(8)
            Row {
                height: Units.w(90)
                spacing: Units.w(12)
                Image {
                    width: Units.w(90)
                    height: Units.w(90)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    source: view.screen.cover
                }
                Column {
                    spacing: Units.h(4)
                    Text {
                        text: view.screen.name
                        color: Theme.text
                        font.pixelSize: Units.sp(16)
                        font.bold: true
                    }
                    Text {
                        text: view.screen.author
                        color: Theme.textHint
                        font.pixelSize: Units.sp(11)
                    }
                    TextButton {
                        objectName: "playAllButton"
                        focus: true
                        width: Units.w(90)
                        text: "▶ 播放全部"
                    }
                }
            }
            Repeater {
                model: view.screen.trackNames
                delegate: TextButton {
                    required property int index
                    required property string modelData
                    objectName: "track" + index
                    width: content.width
                    alignment: Text.AlignLeft
                    idleColor: "transparent"
                    text: modelData
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: Units.w(8)
                        anchors.verticalCenter: parent.verticalCenter
                        text: "03:25"
                        color: Theme.textHint
                        font.pixelSize: Units.sp(11)
                    }
                }
            }
        }
    }
}
