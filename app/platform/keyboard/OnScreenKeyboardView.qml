pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The keyboard docked along the bottom of the screen it types for, inside the safe area:
// the field's label, its text with the caret, then the keys. The screen moves the focus over
// the keys; the focused key holds the real focus, so the frame's focus rules see it.
FocusScope {
    id: view
    required property OnScreenKeyboard screen
    readonly property real margin: Units.w(32)
    readonly property real keyGap: Units.w(3)
    readonly property real keyWidth: (panel.width - 2 * Units.w(10) - 9 * view.keyGap) / 10

    // A physical keyboard keeps typing while the keys are shown. The keys say they edit
    // text, so the input layer leaves them what it leaves a text field.
    Keys.onPressed: (event) => {
        event.accepted = view.screen.keyPhysically(event.key, event.modifiers, event.text)
    }

    MouseArea { anchors.fill: parent; hoverEnabled: true; onClicked: view.screen.dismiss() }
    Rectangle { anchors.fill: parent; color: Theme.scrim }

    Rectangle {
        id: panel
        objectName: "keyboardPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: view.margin
        anchors.rightMargin: view.margin
        anchors.bottomMargin: Units.h(18)
        height: column.height + 2 * Units.h(8)
        radius: 6
        color: Theme.dialog
        MouseArea { anchors.fill: parent } // clicks between the keys stay inside

        Column {
            id: column
            x: Units.w(10)
            y: Units.h(8)
            width: parent.width - 2 * Units.w(10)
            spacing: Units.h(4)

            Text {
                width: parent.width
                text: view.screen.title
                color: Theme.textHint
                font.pixelSize: Units.sp(10)
                elide: Text.ElideRight
            }
            // The text as typed, scrolled so the caret stays in sight.
            Rectangle {
                width: parent.width
                height: Units.h(24)
                radius: 4
                color: Theme.cell
                // Ctrl+A selected the whole text: the next key typed replaces it.
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.selection
                    visible: view.screen.allSelected
                }
                Item {
                    id: textArea
                    anchors.fill: parent
                    anchors.leftMargin: Units.w(8)
                    anchors.rightMargin: Units.w(8)
                    clip: true
                    Row {
                        x: Math.min(0, textArea.width - before.width - caret.width)
                        height: parent.height
                        Text {
                            id: before
                            objectName: "keyboardText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.screen.shownText.substring(0, view.screen.caret)
                            color: Theme.text
                            font.pixelSize: Units.sp(13)
                        }
                        // A pinyin spelling not yet chosen, at the caret.
                        Text {
                            objectName: "keyboardComposing"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: text.length > 0
                            text: view.screen.composing
                            color: Theme.focus
                            font.pixelSize: Units.sp(13)
                            font.underline: true
                        }
                        Rectangle {
                            id: caret
                            objectName: "keyboardCaret"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(2, Units.w(1))
                            height: Units.sp(15)
                            color: Theme.focus
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: view.screen.shownText.substring(view.screen.caret)
                            color: Theme.text
                            font.pixelSize: Units.sp(13)
                        }
                    }
                }
            }
            // What the pinyin spells, above the keys while pinyin is on (row -1 of the screen).
            Item {
                width: parent.width
                height: Units.h(22)
                visible: view.screen.pinyin
                Row {
                    height: parent.height
                    spacing: view.keyGap
                    Repeater {
                        model: view.screen.candidates
                        delegate: Rectangle {
                            id: candidate
                            required property string modelData
                            required property int index
                            objectName: "candidate" + candidate.index
                            readonly property bool editsText: true
                            focus: view.screen.row === -1 && view.screen.index === candidate.index
                            activeFocusOnTab: true
                            // Eight to a row, as many as the screen offers.
                            width: (column.width - 7 * view.keyGap) / 8
                            height: parent.height
                            radius: 4
                            color: candidate.activeFocus ? Theme.focus : "transparent"
                            border.color: Theme.cell
                            border.width: 1
                            Text {
                                anchors.fill: parent
                                anchors.margins: Units.w(2)
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                text: candidate.modelData
                                color: Theme.text
                                font.pixelSize: Units.sp(13)
                            }
                            HoverArea {
                                anchors.fill: parent
                                onClicked: view.screen.press(-1, candidate.index)
                            }
                        }
                    }
                }
            }
            Repeater {
                model: view.screen.keys
                delegate: Item {
                    id: keyRow
                    required property var modelData
                    required property int index
                    width: column.width
                    height: Units.h(22)
                    Repeater {
                        model: keyRow.modelData
                        delegate: Rectangle {
                            id: key
                            required property var modelData
                            required property int index
                            readonly property bool current: keyRow.index === view.screen.row && key.index === view.screen.index
                            objectName: key.modelData.name
                            readonly property bool editsText: true
                            focus: key.current
                            activeFocusOnTab: true
                            x: key.modelData.column * (view.keyWidth + view.keyGap)
                            width: key.modelData.span * view.keyWidth + (key.modelData.span - 1) * view.keyGap
                            height: keyRow.height
                            radius: 4
                            color: key.activeFocus ? Theme.focus : Theme.cell
                            Rectangle {
                                anchors.fill: parent
                                radius: parent.radius
                                color: Theme.hover
                                visible: hover.hovered && !key.activeFocus
                            }
                            Text {
                                anchors.fill: parent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: key.modelData.label
                                color: Theme.text
                                font.pixelSize: Units.sp(12)
                                elide: Text.ElideRight
                            }
                            HoverArea {
                                id: hover
                                anchors.fill: parent
                                onClicked: view.screen.press(keyRow.index, key.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
