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

            AddButton {
                id: addControl
                buttonName: "addSourceButton"
                width: content.width
                focus: true
                text: qsTr("Add PlayList")
                onClicked: view.screen.addChannelList()
            }

            // A guide refresh that went wrong is told above the lists, where it is seen first.
            Text {
                objectName: "guideStatus"
                width: content.width
                visible: text !== ""
                text: view.screen ? view.screen.guideStatus : ""
                color: Theme.textHint
                font.pixelSize: Units.sp(12)
                wrapMode: Text.Wrap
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
                            readonly property bool loaded: rowWrap.index === view.screen.loadedIndex
                            focus: true
                            objectName: "sourceRow" + rowWrap.index
                            width: parent.width
                            height: Units.h(20)
                            // The list in use is marked in words, not by colour alone.
                            text: loaded ? rowWrap.modelData + "  ·  " + qsTr("In Use")
                                           + (view.screen.guideShare !== "" ? "  ·  " + view.screen.guideShare : "")
                                         : rowWrap.modelData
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
