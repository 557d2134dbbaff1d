import QtQuick
import Tandrel
import Tandrel.Video

// Black until the first stream opened; actions go to the screen, which acts on release.
FocusScope {
    id: view
    required property LiveTvPlayer screen
    readonly property bool ready: screen ? screen.ready : false

    // Under the video while it is drawn would hide it: the video is beneath the scene.
    Rectangle { anchors.fill: parent; color: Theme.video; visible: !video.drawsVideo }

    Column {
        anchors.fill: parent
        TitleBarView {
            id: titleBar
            title: ""
            showBack: true
            fullScreenButton: true
            hideInFullScreen: true
            screen: view.screen
            handlesClose: true
            onCloseClicked: view.screen.leave()
            // Shown once playing, or at once when there is nothing to play, so Back works.
            opacity: view.ready || (view.screen && view.screen.failed) ? 1 : 0
        }
        Item {
            width: parent.width
            height: parent.height - titleBar.height

            MpvVideoItem {
                id: video
                objectName: "video"
                anchors.fill: parent
                // Visible from the start (black until the first frame): a surface that
                // appears later makes the engine restart the video, a second keyframe wait.
                engine: view.screen ? view.screen.engine : null
            }
            // A channel none of whose addresses plays: no frozen frame, but its name and why.
            Rectangle {
                objectName: "channelFailure"
                anchors.fill: parent
                visible: view.screen ? view.screen.channelFailure !== "" : false
                color: "black"
                Text {
                    anchors.centerIn: parent
                    width: parent.width - Units.w(40)
                    text: view.screen ? view.screen.channelFailure : ""
                    color: Theme.text
                    font.pixelSize: Units.sp(16)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
            Spinner {
                anchors.centerIn: parent
                visible: view.ready && view.screen.loadingShown
            }
            Rectangle {
                objectName: "channelNameBox"
                visible: view.ready && view.screen.nameShown
                width: Units.w(200)
                height: Units.sp(30) + (nameBoxGuide.visible ? nameBoxGuide.height + Units.sp(8) : 0)
                radius: Units.sp(15)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Units.h(10)
                color: Theme.nameBox
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    height: Units.sp(30)
                    verticalAlignment: Text.AlignVCenter
                    width: parent.width - Units.sp(10)
                    text: view.screen ? view.screen.channelName : ""
                    color: Theme.text
                    font.pixelSize: Units.sp(14)
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                NowNextLine {
                    id: nameBoxGuide
                    objectName: "nameBoxGuide"
                    info: view.screen ? view.screen.nowNext : null
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Units.sp(28)
                    width: parent.width - Units.sp(30)
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.screen.openMenu()
            }
        }
    }
}
