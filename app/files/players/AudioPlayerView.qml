pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The disc, the title, the progress row and the controls; the focus starts on play/pause.
FocusScope {
    id: view
    required property AudioPlayer screen
    property int lastMenu: 0

    Rectangle { anchors.fill: parent; color: Theme.page }

    Connections {
        target: view.screen
        function onFocusWanted(area: int) {
            if (area === 1)
                menuPanel.open()
            else if (area === 2)
                (view.lastMenu === 0 ? listButton : loopButton).forceActiveFocus()
            else
                playPause.forceActiveFocus()
        }
        function onOpenMenuChanged() {
            if (view.screen.openMenu >= 0)
                view.lastMenu = view.screen.openMenu
        }
    }

    Binding {
        target: view.screen
        property: "controlsItem"
        value: body
    }

    Column {
        anchors.fill: parent
        TitleBarView {
            id: titleBar
            title: ""
            showBack: true
            screen: view.screen
            handlesClose: true
            onCloseClicked: view.screen.leave()
        }
        Item {
            id: body
            width: parent.width
            height: parent.height - titleBar.height

            Column {
                id: bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Units.h(10)
                x: Units.w(20)
                width: parent.width - Units.w(40)
                spacing: Units.h(6)

                Text {
                    objectName: "audioTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: view.screen.title
                    color: Theme.text
                    elide: Text.ElideRight
                    font.pixelSize: Units.sp(16)
                }
                Item {
                    width: parent.width
                    height: slider.height
                    Text {
                        id: positionText
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.screen.playback.positionText
                        color: Theme.text
                        font.pixelSize: Units.sp(12)
                    }
                    PlayerSlider {
                        id: slider
                        objectName: "slider"
                        x: positionText.width + Units.w(8)
                        width: parent.width - positionText.width - durationText.width - Units.w(16)
                        value: view.screen.playback.progress
                        onBegan: view.screen.beginSlide()
                        onMoved: (value) => view.screen.slideTo(value)
                        onEnded: (value) => view.screen.endSlide(value)
                        onStepped: (direction) => view.screen.stepSeek(direction)
                    }
                    Text {
                        id: durationText
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.screen.playback.durationText
                        color: Theme.text
                        font.pixelSize: Units.sp(12)
                    }
                }
                Item {
                    width: parent.width
                    height: transport.height
                    TextButton {
                        id: listButton
                        objectName: "listButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Units.w(60)
                        idleColor: "transparent"
                        text: view.screen.menus[0].label
                        onClicked: view.screen.showMenu(0)
                    }
                    Row {
                        id: transport
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Units.w(14)
                        IconButton {
                            objectName: "previous"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "skipPrevious"
                            iconSize: Units.sp(14)
                            onClicked: view.screen.previous()
                        }
                        IconButton {
                            id: playPause
                            objectName: "playPause"
                            focus: true
                            icon: view.screen.playback.playing ? "pause" : "play"
                            iconSize: Units.sp(18)
                            onClicked: view.screen.togglePlay()
                        }
                        IconButton {
                            objectName: "next"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "skipNext"
                            iconSize: Units.sp(14)
                            onClicked: view.screen.next()
                        }
                    }
                    TextButton {
                        id: loopButton
                        objectName: "loopButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: Units.w(60)
                        idleColor: "transparent"
                        text: view.screen.menus[1].label
                        onClicked: view.screen.showMenu(1)
                    }
                }
            }

            Image {
                objectName: "disc"
                anchors.top: parent.top
                anchors.bottom: bottom.top
                anchors.margins: Units.h(10)
                width: parent.width
                source: "qrc:/tandrel/assets/cd.png"
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
            }

            PlayerMenuPanel {
                id: menuPanel
                objectName: "menuPanel"
                readonly property var menu: view.screen.openMenu >= 0 ? view.screen.menus[view.screen.openMenu] : null
                visible: menu !== null
                label: menu ? menu.label : ""
                entries: menu ? menu.entries : []
                selected: menu ? menu.selected : 0
                x: view.lastMenu === 0 ? bottom.x : bottom.x + bottom.width - width
                anchors.bottom: bottom.bottom
                anchors.bottomMargin: Units.h(30)
                onChosen: (index) => view.screen.chooseMenuEntry(view.screen.openMenu, index)
            }
        }
    }
}
