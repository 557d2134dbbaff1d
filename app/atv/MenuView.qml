pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// Two columns over the running video; the player's title bar stays visible above unless
// the window is full screen. The group column is as wide as its longest name within
// bounds; a focused name that still does not fit scrolls.
FocusScope {
    id: view
    required property Menu screen
    readonly property real rowHeight: Units.sp(36)
    readonly property real namePadding: Units.w(4)

    FontMetrics { id: nameMetrics; font.pixelSize: Units.sp(12) }
    readonly property real titlesWidth: {
        let widest = 0
        const names = view.screen ? view.screen.titles : []
        for (let i = 0; i < names.length; ++i)
            widest = Math.max(widest, nameMetrics.advanceWidth(names[i]))
        return Math.min(Math.max(widest + 2 * view.namePadding + Units.w(2), Units.w(80)), Units.w(150))
    }

    // A row's name: elided, except in the focused row, where a name too long for it scrolls
    // to its end and back.
    component RowName: Item {
        id: name
        property string text
        property bool scrolls: false
        property color color: Theme.text
        readonly property bool overflows: label.implicitWidth > width
        readonly property bool scrolling: marquee.running
        clip: true
        Text {
            id: label
            height: parent.height
            width: name.scrolls && name.overflows ? implicitWidth : name.width
            verticalAlignment: Text.AlignVCenter
            text: name.text
            elide: name.scrolls && name.overflows ? Text.ElideNone : Text.ElideRight
            color: name.color
            font.pixelSize: Units.sp(12)
        }
        SequentialAnimation {
            id: marquee
            running: name.scrolls && name.overflows && name.visible && name.width > 0
            loops: Animation.Infinite
            onRunningChanged: if (!running) label.x = 0
            PauseAnimation { duration: 800 }
            NumberAnimation {
                target: label
                property: "x"
                from: 0
                to: name.width - label.implicitWidth
                duration: Math.max(600, (label.implicitWidth - name.width) / Units.sp(40) * 1000)
            }
            PauseAnimation { duration: 1200 }
            PropertyAction { target: label; property: "x"; value: 0 }
        }
    }

    function focusCurrent() {
        if (!view.screen)
            return
        const list = view.screen.focusArea === "menu" ? titles : channels
        const index = view.screen.focusArea === "menu" ? view.screen.menuIndex : view.screen.channelIndex
        list.forceLayout()
        list.positionViewAtIndex(index, ListView.Contain) // makes sure the row exists
        const row = list.itemAtIndex(index)
        if (row)
            row.forceActiveFocus()
    }
    // Once the lists exist: open at the screen's offsets, then focus the current row.
    Timer {
        id: openLater
        interval: 0
        onTriggered: {
            titles.contentY = view.screen.titleOffset
            channels.contentY = view.screen.channelOffset
            view.focusCurrent()
        }
    }
    Component.onCompleted: openLater.restart()
    Connections {
        target: view.screen
        ignoreUnknownSignals: true
        function onFocusRequested() { view.focusCurrent() }
    }

    Column {
        anchors.fill: parent
        Item { width: 1; height: TitleBarStateModel.isFullScreen ? 0 : Units.h(22) }
        Row {
            width: parent.width
            height: parent.height - y

            ListView {
                id: titles
                objectName: "menuTitles"
                width: view.titlesWidth
                height: parent.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                highlightFollowsCurrentItem: false
                model: view.screen ? view.screen.titles : []
                Rectangle { anchors.fill: parent; z: -1; color: Theme.menuTitles }
                delegate: FocusKeyboardListener {
                    id: titleRow
                    required property int index
                    required property string modelData
                    width: titles.width
                    height: view.rowHeight
                    onKeyPressed: (event) => { event.accepted = view.screen._onKeyPressed(event.action) }
                    EnsureVisible {
                        anchors.fill: parent
                        focus: true
                        Rectangle {
                            objectName: "titleRow" + titleRow.index
                            anchors.fill: parent
                            focus: true
                            activeFocusOnTab: true
                            color: view.screen.focusArea === "menu" && titleRow.index === view.screen.menuIndex ? Theme.menuRowFocus : "transparent"
                            RowName {
                                objectName: "titleName" + titleRow.index
                                anchors.fill: parent
                                anchors.leftMargin: view.namePadding
                                anchors.rightMargin: view.namePadding
                                text: titleRow.modelData
                                scrolls: view.screen.focusArea === "menu" && titleRow.index === view.screen.menuIndex
                                color: titleRow.index === view.screen.menuIndex && view.screen.focusArea === "channel" ? Theme.menuCurrentTitle : Theme.text
                            }
                            MouseArea { anchors.fill: parent; onClicked: view.screen.clickTitle(titleRow.index) }
                        }
                    }
                }
            }

            ListView {
                id: channels
                objectName: "menuChannels"
                visible: view.screen && view.screen.menuIndex !== 0
                width: visible ? Units.w(240) : 0
                height: parent.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                highlightFollowsCurrentItem: false
                model: view.screen ? view.screen.channelNames : []
                Rectangle { anchors.fill: parent; z: -1; color: Theme.menuChannels }
                delegate: FocusKeyboardListener {
                    id: channelRow
                    required property int index
                    required property string modelData
                    width: channels.width
                    height: view.rowHeight
                    onKeyPressed: (event) => { event.accepted = view.screen._onKeyPressed(event.action) }
                    onKeyLongPressed: (event) => { event.accepted = view.screen.toggleFavourite() }
                    EnsureVisible {
                        anchors.fill: parent
                        focus: true
                        Rectangle {
                            objectName: "channelRow" + channelRow.index
                            anchors.fill: parent
                            focus: true
                            activeFocusOnTab: true
                            color: view.screen.focusArea === "channel" && channelRow.index === view.screen.channelIndex ? Theme.menuRowFocus : "transparent"
                            ChannelRow {
                                anchors.fill: parent
                                number: view.screen.channelNumbers[channelRow.index] ?? 0
                                logo: view.screen.channelLogos[channelRow.index] ?? ""
                                name: channelRow.modelData
                                playing: channelRow.index === view.screen.playingRow
                                favourite: view.screen.channelFavourites[channelRow.index] ?? false
                                Column {
                                    // Never below 0 while the row is laid out: a name would
                                    // count as too long and scroll by the wrong length.
                                    width: Math.max(0, parent.width - view.namePadding)
                                    anchors.verticalCenter: parent.verticalCenter
                                    RowName {
                                        objectName: "channelName" + channelRow.index
                                        width: parent.width
                                        height: channelNow.text === "" ? view.rowHeight : view.rowHeight * 0.55
                                        text: channelRow.modelData
                                        scrolls: view.screen.focusArea === "channel" && channelRow.index === view.screen.channelIndex
                                    }
                                    Text {
                                        id: channelNow
                                        objectName: "channelNow" + channelRow.index
                                        width: parent.width
                                        visible: text !== ""
                                        text: view.screen.nowTitle(channelRow.index)
                                        color: Theme.textHint
                                        font.pixelSize: Units.sp(9)
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: view.screen.clickChannel(channelRow.index) }
                        }
                    }
                }
            }

            MouseArea {
                objectName: "menuOutside"
                width: parent.width - titles.width - channels.width
                height: parent.height
                onClicked: view.screen.clickOutside()
                // The focused channel's now and next, and the way to its day.
                Rectangle {
                    objectName: "menuGuide"
                    visible: !!view.screen && view.screen.focusedNowNext.available
                    x: Units.w(8)
                    y: Units.w(8)
                    width: Math.min(Units.w(220), parent.width - Units.w(16))
                    height: guideColumn.height + Units.h(10)
                    radius: 4
                    color: Theme.menuTitles
                    Column {
                        id: guideColumn
                        x: Units.w(6)
                        y: Units.h(5)
                        width: parent.width - Units.w(12)
                        spacing: Units.h(3)
                        NowNextLine {
                            id: focusedGuide
                            objectName: "focusedGuide"
                            width: parent.width
                            info: view.screen ? view.screen.focusedNowNext : null
                        }
                        Text {
                            width: parent.width
                            text: qsTr("Right: the day's programmes")
                            color: Theme.textHint
                            font.pixelSize: Units.sp(9)
                        }
                    }
                }
                IconButton {
                    objectName: "menuFullScreenButton"
                    visible: TitleBarStateModel.isFullScreen
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: Units.w(8)
                    icon: "fullscreen"
                    onClicked: view.screen.leaveFullScreen()
                }
            }
        }
    }
}
