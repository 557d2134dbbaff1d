import QtQuick
import Tandrel
import "../components"

FocusScope {
    id: view
    property var screen

    // The row the screen names gets focus back whenever the list changed.
    function restoreFocus() {
        if (!view.screen)
            return
        const row = view.screen.focusIndex >= 0 ? rows.itemAt(view.screen.focusIndex) : null
        if (row)
            row.takeFocus()
        else
            addControl.forceActiveFocus()
    }
    Connections {
        target: view.screen ? view.screen : null
        function onSourcesChanged() { Qt.callLater(view.restoreFocus) }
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
                    function takeFocus() { rowButton.forceActiveFocus() }
                    alignment: 0.5
                    width: content.width
                    height: rowButton.height
                    FocusKeyboardListener {
                        width: parent.width
                        height: rowButton.height
                            onKeyPressed: function(key) { return view.screen._onKeyPressed(rowWrap.index, key) }
                            onKeyLongPressed: function(key) { return view.screen._onKeyLongPressed(rowWrap.index, key) }
                        TextButton {
                            id: rowButton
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
