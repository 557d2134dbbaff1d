pragma ComponentBehavior: Bound
import QtQuick
import Tandrel
import Tandrel.Video

// The picture fills the area under the title bar; a click (or Select) shows the overlay
// with the title, the slider, the transport buttons and the menus.
FocusScope {
    id: view
    required property FileVideoPlayer screen
    property int lastMenu: 0

    Rectangle { anchors.fill: parent; color: Theme.video; visible: !video.drawsVideo }

    // A key may have changed the overlay before this view existed: the focus follows the
    // state, never a control the screen could not reach yet.
    Component.onCompleted: view.screen.overlayVisible ? playPause.forceActiveFocus() : video.forceActiveFocus()
    Binding {
        target: view.screen
        property: "overlayItem"
        value: overlay
    }
    Binding {
        target: view.screen
        property: "overlayBand"
        value: area.height > 0 ? bottomBar.height / area.height : 0
    }

    Connections {
        target: view.screen
        function onFocusWanted(area: int) {
            switch (area) {
            case 1: playPause.forceActiveFocus(); break
            case 2: slider.forceActiveFocus(); break
            case 3: {
                const button = menuButtons.itemAt(view.lastMenu)
                if (button)
                    button.forceActiveFocus()
                break
            }
            case 4: menuPanel.open(); break
            default: video.forceActiveFocus()
            }
        }
        function onOpenMenuChanged() {
            if (view.screen.openMenu >= 0)
                view.lastMenu = view.screen.openMenu
        }
    }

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
        }
        Item {
            id: area
            width: parent.width
            height: parent.height - titleBar.height

            MpvVideoItem {
                id: video
                objectName: "video"
                anchors.fill: parent
                focus: true
                engine: view.screen.engine
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.screen.toggleOverlay()
            }
            Spinner {
                objectName: "loadingSpinner"
                anchors.centerIn: parent
                z: 1
                visible: view.screen.loading
            }

            Item {
                id: overlay
                objectName: "overlay"
                anchors.fill: parent
                visible: view.screen.overlayVisible

                Rectangle {
                    id: topBar
                    width: parent.width
                    height: Units.h(28)
                    color: Theme.overlayBar
                    Text {
                        objectName: "overlayTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        x: Units.w(10)
                        width: parent.width - Units.w(60)
                        text: view.screen.title
                        color: Theme.text
                        elide: Text.ElideRight
                        font.pixelSize: Units.sp(14)
                    }
                    IconButton {
                        anchors.right: parent.right
                        anchors.rightMargin: Units.w(10)
                        anchors.verticalCenter: parent.verticalCenter
                        visible: TitleBarStateModel.isFullScreen
                        icon: "fullscreen"
                        onClicked: view.screen.toggleFullScreen()
                    }
                }

                // Darkens the picture under the controls, fading out upwards; subtitles
                // move above all of it while it shows.
                Rectangle {
                    id: bottomBar
                    objectName: "overlayBand"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: controls.height + Units.h(8) + fade
                    readonly property real fade: Units.h(24)
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: "transparent" }
                        GradientStop { position: bottomBar.fade / bottomBar.height; color: Theme.overlayBar }
                        GradientStop { position: 1.0; color: Theme.overlayBar }
                    }
                    Column {
                        id: controls
                        x: Units.w(10)
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: Units.h(4)
                        width: parent.width - Units.w(20)
                        spacing: Units.h(2)
                        PlayerSlider {
                            id: slider
                            objectName: "slider"
                            width: parent.width
                            value: view.screen.playback.progress
                            onBegan: view.screen.beginSlide()
                            onMoved: (value) => view.screen.slideTo(value)
                            onEnded: (value) => view.screen.endSlide(value)
                            onStepped: (direction) => direction < 0 ? view.screen.seekBackward() : view.screen.seekForward()
                        }
                        Item {
                            width: parent.width
                            height: buttons.height
                            Row {
                                id: buttons
                                spacing: Units.w(6)
                                IconButton {
                                    objectName: "back15"
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: "rewind"
                                    onClicked: view.screen.seekBackward()
                                }
                                IconButton {
                                    id: playPause
                                    objectName: "playPause"
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: view.screen.playback.playing ? "pause" : "play"
                                    onClicked: view.screen.togglePlay()
                                }
                                IconButton {
                                    objectName: "forward15"
                                    anchors.verticalCenter: parent.verticalCenter
                                    icon: "fastForward"
                                    onClicked: view.screen.seekForward()
                                }
                                Repeater {
                                    id: menuButtons
                                    // A count, not the menus themselves: the buttons must outlive each
                                    // refill of the menus (every open), or the focus on one is lost.
                                    model: view.screen.menus.length
                                    TextButton {
                                        required property int index
                                        objectName: "menuButton" + index
                                        y: (playPause.height - height) / 2
                                        idleColor: "transparent"
                                        text: view.screen.menus[index].label
                                        onClicked: view.screen.showMenu(index)
                                    }
                                }
                            }
                            Text {
                                objectName: "timeText"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: view.screen.playback.positionText + " / " + view.screen.playback.durationText
                                color: Theme.text
                                font.pixelSize: Units.sp(12)
                            }
                        }
                    }
                }

                PlayerMenuPanel {
                    id: menuPanel
                    objectName: "menuPanel"
                    readonly property var menu: view.screen.openMenu >= 0 ? view.screen.menus[view.screen.openMenu] : null
                    readonly property Item button: menuButtons.count > view.lastMenu ? menuButtons.itemAt(view.lastMenu) : null
                    visible: menu !== null
                    label: menu ? menu.label : ""
                    entries: menu ? menu.entries : []
                    selected: menu ? menu.selected : 0
                    x: button ? Math.min(button.mapToItem(overlay, 0, 0).x, overlay.width - width) : 0
                    anchors.bottom: bottomBar.bottom
                    anchors.bottomMargin: controls.height + Units.h(12)
                    onChosen: (index) => view.screen.chooseMenuEntry(view.screen.openMenu, index)
                }
            }
        }
    }
}
