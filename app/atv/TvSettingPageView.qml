pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

FocusScope {
    id: view
    required property TvSettingPage screen

    // The row the screen names gets focus back whenever the list changed.
    function restoreFocus() {
        if (!view.screen)
            return
        const row = view.screen.focusIndex >= 0 ? rows.itemAt(view.screen.focusIndex) : null
        if (row)
            row.forceActiveFocus()
        else
            addControl.forceActiveFocus()
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.restoreFocus() }
    Connections {
        target: view.screen ? view.screen : null
        function onSourcesChanged() { focusLater.restart() }
    }

    // Until the sources are read the screen is an empty area.
    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: qsTr("TV")
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(4)

            Item { width: 1; height: Units.h(30); visible: rows.count === 0 }

            EnsureVisible {
                alignment: 0.5
                width: content.width
                height: addControl.height
                focus: true
                Item {
                    id: addControl
                    objectName: "addSourceButton"
                    signal clicked()
                    focus: true
                    activeFocusOnTab: true
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(plus.width, caption.implicitWidth) + Units.w(10)
                    height: plus.height + caption.implicitHeight + Units.h(4)
                    onClicked: view.screen.addChannelList()
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: Theme.hover
                        visible: addMouse.hovered && !addControl.activeFocus
                    }
                    Icon {
                        id: plus
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "plus"
                        size: Units.sp(28)
                        color: addControl.activeFocus ? Theme.focus : Theme.text
                    }
                    Text {
                        id: caption
                        anchors.top: plus.bottom
                        anchors.topMargin: Units.h(2)
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Add PlayList")
                        color: addControl.activeFocus ? Theme.focus : Theme.text
                        font.pixelSize: Units.sp(12)
                    }
                    HoverArea {
                        id: addMouse
                        anchors.fill: parent
                        onClicked: addControl.clicked()
                    }
                }
            }

            Repeater {
                id: rows
                model: view.screen ? view.screen.names : []
                delegate: EnsureVisible {
                    id: rowWrap
                    required property int index
                    required property string modelData
                    alignment: 0.5
                    width: content.width
                    height: rowButton.height
                    FocusKeyboardListener {
                        width: parent.width
                        height: rowButton.height
                        focus: true
                        onKeyPressed: (event) => { event.accepted = view.screen._onKeyPressed(rowWrap.index, event.action) }
                        onKeyLongPressed: (event) => { event.accepted = view.screen._onKeyLongPressed(rowWrap.index, event.action) }
                        TextButton {
                            id: rowButton
                            focus: true
                            objectName: "sourceRow" + rowWrap.index
                            width: parent.width
                            height: Units.h(20)
                            text: rowWrap.modelData
                            alignment: Text.AlignLeft
                            idleColor: "transparent"
                            onClicked: view.screen._changeChannelList(rowWrap.index)
                            onLongPressed: view.screen.openRowMenu(rowWrap.index)
                        }
                    }
                }
            }
        }
    }
}
