pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// Every folder browser's view, local or on a server.
FocusScope {
    id: view
    required property FolderBrowserPage screen
    readonly property real rowHeight: Units.h(28)

    // Once listed, the first row takes the focus, or the title bar when there is none.
    function focusFirst() {
        if (!view.screen.ready)
            return
        if (list.count > 0) {
            list.currentIndex = 0
            list.forceActiveFocus()
        } else {
            page.focusTitleBar()
        }
    }
    Component.onCompleted: focusLater.restart()
    Timer { id: focusLater; interval: 0; onTriggered: view.focusFirst() }
    Connections {
        target: view.screen
        function onReadyChanged() { focusLater.restart() }
    }

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.folderName
        showBack: true
        action: SwitchSourceButton {
            visible: view.screen.sectionRoot
            onClicked: view.screen.switchSource()
        }

        Text {
            objectName: "emptyFolderText"
            width: page.width
            height: page.bodyHeight
            visible: list.count === 0
            text: qsTr("folder is empty")
            color: Theme.text
            font.pixelSize: Units.sp(14)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        // A list of thousands of rows draws only those in sight, so the arrows move its
        // current row rather than the frame's focus, and the list keeps that row centred.
        FocusKeyboardListener {
            width: page.width
            height: page.bodyHeight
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
                objectName: "fileList"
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
                    required property bool isDir
                    required property string trailing
                    signal clicked()
                    objectName: "fileRow" + index
                    width: list.width
                    height: view.rowHeight
                    activeFocusOnTab: true
                    focus: ListView.isCurrentItem
                    color: activeFocus ? Theme.focus : "transparent"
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
                        x: Units.w(30)
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.isDir ? "folder" : "file"
                        size: Units.sp(16)
                        color: Theme.text
                    }
                    Text {
                        anchors.left: glyph.right
                        anchors.leftMargin: Units.w(8)
                        anchors.right: trailingText.left
                        anchors.rightMargin: Units.w(8)
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.title
                        color: Theme.text
                        font.pixelSize: Units.sp(12)
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                    }
                    Text {
                        id: trailingText
                        anchors.right: parent.right
                        anchors.rightMargin: Units.w(30)
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.trailing
                        color: Theme.textHint
                        font.pixelSize: Units.sp(11)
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
