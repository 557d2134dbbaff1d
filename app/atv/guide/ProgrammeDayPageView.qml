pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// One channel's programmes of a day; the day line above names the day and shows with its
// arrows whether Left or Right leads to another.
FocusScope {
    id: view
    required property ProgrammeDayPage screen

    function focusCurrent() {
        if (!view.screen)
            return
        const row = rows.itemAt(view.screen.currentIndex)
        if (row)
            row.forceActiveFocus()
        else
            dayLine.forceActiveFocus()
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.focusCurrent() }
    Component.onCompleted: focusLater.restart()
    Connections {
        target: view.screen
        function onFocusRequested() { focusLater.restart() }
    }

    PageScaffold {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen ? view.screen.channel : ""
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(3)

            FocusKeyboardListener {
                id: dayLine
                objectName: "dayLine"
                width: content.width
                height: Units.h(22)
                focus: true
                onKeyPressed: (event) => { event.accepted = view.screen._onKeyPressed(event.action) }
                Rectangle {
                    anchors.fill: parent
                    radius: 4
                    color: dayLine.activeFocus ? Theme.focus : "transparent"
                }
                Text {
                    objectName: "dayTitle"
                    anchors.centerIn: parent
                    text: (view.screen && view.screen.hasEarlierDay ? "‹   " : "")
                          + (view.screen ? view.screen.dayTitle : "")
                          + (view.screen && view.screen.hasLaterDay ? "   ›" : "")
                    color: Theme.text
                    font.pixelSize: Units.sp(13)
                }
            }

            Text {
                objectName: "noProgrammes"
                visible: rows.count === 0
                width: content.width
                topPadding: Units.h(20)
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("The guide has no programmes for this day.")
                color: Theme.textHint
                font.pixelSize: Units.sp(12)
            }

            Repeater {
                id: rows
                model: view.screen ? view.screen.titles : []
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
                        onKeyPressed: (event) => { event.accepted = view.screen._onKeyPressed(event.action) }
                        TextButton {
                            id: rowButton
                            objectName: "programmeRow" + rowWrap.index
                            focus: true
                            width: parent.width
                            height: Units.h(20)
                            alignment: Text.AlignLeft
                            idleColor: rowWrap.index === view.screen.runningIndex ? Theme.selection : "transparent"
                            text: view.screen.times[rowWrap.index] + "    " + rowWrap.modelData
                                  + (rowWrap.index === view.screen.runningIndex ? "  ·  " + qsTr("On now") : "")
                            onClicked: view.screen.clickRow(rowWrap.index)
                        }
                    }
                }
            }
        }
    }

    // The focused programme's description, over the bottom of the page.
    Rectangle {
        objectName: "programmeDescription"
        visible: description.text !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: description.implicitHeight + Units.h(12)
        color: Theme.overlayBar
        Text {
            id: description
            anchors.fill: parent
            anchors.margins: Units.h(6)
            anchors.leftMargin: Units.w(30)
            anchors.rightMargin: Units.w(30)
            text: view.screen ? view.screen.description : ""
            color: Theme.text
            font.pixelSize: Units.sp(11)
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
