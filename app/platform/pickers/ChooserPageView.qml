pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The folder and file choosers' view: where you are, then the places or the folder's rows.
FocusScope {
    id: view
    required property ChooserPage screen
    readonly property real rowHeight: Units.h(32)
    readonly property real margin: Units.w(30)

    // Once rows are in, the row the screen names takes the focus; with none, the way up.
    function focusListed() {
        if (!view.screen.ready || !view.screen.isTop)
            return
        if (list.count > 0 && view.screen.focusIndex >= 0) {
            list.currentIndex = view.screen.focusIndex
            list.positionViewAtIndex(view.screen.focusIndex, ListView.Center)
            list.forceActiveFocus()
        } else if (upButton.visible) {
            upButton.forceActiveFocus()
        } else {
            page.focusTitleBar()
        }
    }
    // At once, so a key pressed right after the rows came in acts on the row focused here.
    Component.onCompleted: view.focusListed()
    Connections {
        target: view.screen
        function onListed() { view.focusListed() }
    }

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.title
        showBack: true

        Item {
            width: page.width
            height: page.bodyHeight

            Item {
                id: header
                width: parent.width
                height: Units.h(30)
                Text {
                    objectName: "chooserPath"
                    anchors.left: parent.left
                    anchors.leftMargin: view.margin
                    anchors.right: upButton.visible ? upButton.left : parent.right
                    anchors.rightMargin: view.margin
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.screen.atPlaces ? qsTr("Choose a place to start from") : view.screen.location
                    color: Theme.textHint
                    font.pixelSize: Units.sp(12)
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
                TextButton {
                    id: upButton
                    objectName: "chooserUpButton"
                    anchors.right: parent.right
                    anchors.rightMargin: view.margin
                    anchors.verticalCenter: parent.verticalCenter
                    height: Units.h(22)
                    width: implicitWidth
                    visible: !view.screen.atPlaces
                    text: qsTr("Up One Level")
                    onClicked: view.screen.goUp()
                }
            }

            Text {
                objectName: "chooserMessage"
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                x: view.margin
                width: parent.width - 2 * view.margin
                visible: view.screen.message !== ""
                text: view.screen.message
                color: Theme.text
                font.pixelSize: Units.sp(14)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            // The list moves its current row with the arrows, so a folder of thousands of
            // entries draws only those in sight and keeps the focused one centred.
            FocusKeyboardListener {
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                focus: true
                onKeyPressed: (event) => {
                    if (event.action === InputAction.Down && list.currentIndex < list.count - 1) {
                        list.incrementCurrentIndex()
                        event.accepted = true
                    } else if (event.action === InputAction.Up && list.currentIndex > 0) {
                        list.decrementCurrentIndex()
                        event.accepted = true
                    }
                }

                ListView {
                    id: list
                    objectName: "chooserList"
                    anchors.fill: parent
                    focus: true
                    clip: true
                    model: view.screen.rows
                    highlightRangeMode: ListView.ApplyRange
                    preferredHighlightBegin: (height - view.rowHeight) / 2
                    preferredHighlightEnd: (height + view.rowHeight) / 2
                    highlightMoveDuration: 100

                    delegate: Rectangle {
                        id: row
                        required property int index
                        required property string title
                        required property string detail
                        required property string icon
                        required property bool choosesFolder
                        signal clicked()
                        objectName: "chooserRow" + index
                        width: list.width
                        height: view.rowHeight
                        activeFocusOnTab: true
                        focus: ListView.isCurrentItem
                        color: activeFocus ? Theme.focus : (choosesFolder ? Theme.cell : "transparent")
                        // A click or the frame's geometric move can focus any row in sight.
                        onActiveFocusChanged: if (activeFocus) list.currentIndex = index
                        onClicked: view.screen.openRow(index)

                        Rectangle {
                            anchors.fill: parent
                            color: Theme.hover
                            visible: mouse.hovered && !row.activeFocus
                        }
                        Icon {
                            id: glyph
                            x: view.margin
                            anchors.verticalCenter: parent.verticalCenter
                            name: row.icon
                            size: Units.sp(16)
                            color: Theme.text
                        }
                        Column {
                            anchors.left: glyph.right
                            anchors.leftMargin: Units.w(10)
                            anchors.right: parent.right
                            anchors.rightMargin: view.margin
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                text: row.title
                                color: Theme.text
                                font.pixelSize: Units.sp(14)
                                font.bold: row.choosesFolder
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                            }
                            Text {
                                width: parent.width
                                visible: row.detail !== ""
                                text: row.detail
                                color: Theme.textHint
                                font.pixelSize: Units.sp(10)
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                            }
                        }
                        HoverArea {
                            id: mouse
                            anchors.fill: parent
                            onClicked: row.clicked()
                        }
                    }
                }
            }
        }
    }
}
