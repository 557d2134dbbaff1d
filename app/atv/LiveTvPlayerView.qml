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
                id: channelNameBox
                objectName: "channelNameBox"
                visible: view.ready && view.screen.nameShown
                width: Units.w(240)
                height: Units.sp(30) + (nameBoxGuide.visible ? nameBoxGuide.height + Units.sp(8) : 0)
                radius: Units.sp(15)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Units.h(10)
                color: Theme.nameBox
                // Number, logo and name, centred together.
                Row {
                    id: nameRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: (Units.sp(30) - height) / 2
                    spacing: Units.sp(6)
                    Text {
                        objectName: "channelNumberInBox"
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.screen && view.screen.channelNumber > 0 ? String(view.screen.channelNumber) : ""
                        visible: text !== ""
                        color: Theme.textHint
                        font.pixelSize: Units.sp(14)
                    }
                    ChannelBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Units.sp(34)
                        height: Units.sp(22)
                        logo: view.screen ? view.screen.channelLogo : ""
                        name: view.screen ? view.screen.channelName : ""
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, channelNameBox.width - Units.sp(30) - x)
                        text: view.screen ? view.screen.channelName : ""
                        color: Theme.text
                        font.pixelSize: Units.sp(14)
                        elide: Text.ElideRight
                    }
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
            // The channel number being typed, until it is acted on.
            Rectangle {
                objectName: "typedNumberBox"
                visible: view.ready && view.screen.typedNumber !== ""
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Units.sp(16)
                width: typedDigits.implicitWidth + Units.sp(24)
                height: Units.sp(40)
                radius: Units.sp(6)
                color: Theme.nameBox
                Text {
                    id: typedDigits
                    anchors.centerIn: parent
                    text: view.screen ? view.screen.typedNumber : ""
                    color: Theme.text
                    font.pixelSize: Units.sp(28)
                    font.bold: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.screen.openMenu()
            }
        }
    }
}
