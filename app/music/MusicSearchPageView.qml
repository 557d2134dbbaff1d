pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tandrel

// The search field with "搜索" and "清空"; the history and popular searches until something
// is found, then the albums found.
FocusScope {
    id: view
    required property MusicSearchPage screen

    // Any listed search is a search like the others.
    component Entries: Flow {
        id: entries
        property var names
        property string entryName // objectName prefix of the entries
        signal chosen()
        width: parent ? parent.width : 0
        spacing: Units.w(6)
        Repeater {
            model: entries.names
            delegate: TextButton {
                required property int index
                required property string modelData
                objectName: entries.entryName + index
                width: Units.w(90)
                text: modelData
                onClicked: entries.chosen()
            }
        }
    }

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        contentHeight: content.height + Units.h(20)

        Column {
            id: content
            x: Units.w(30)
            y: Units.h(6)
            width: page.width - 2 * Units.w(30)
            spacing: Units.h(8)
            FocusKeyboardListener {
                width: parent.width
                height: Units.h(20)
                focus: true
                onKeyPressed: (event) => {
                    if (event.action !== InputAction.Select)
                        return
                    event.accepted = true
                    view.screen.search()
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.cell
                    border.color: Theme.focus
                    border.width: queryField.activeFocus ? Units.sp(1) : 0
                    TextField {
                        id: queryField
                        objectName: "musicQueryField"
                        anchors.fill: parent
                        anchors.leftMargin: Units.w(8)
                        anchors.rightMargin: Units.w(8)
                        focus: true
                        text: view.screen.query
                        placeholderText: "请输入关键词"
                        placeholderTextColor: Theme.textHint
                        color: Theme.text
                        font.pixelSize: Units.sp(12)
                        verticalAlignment: TextInput.AlignVCenter
                        background: null
                        onTextEdited: view.screen.query = text
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Units.w(10)
                TextButton {
                    objectName: "musicSearchButton"
                    width: Units.w(80)
                    text: "搜索"
                    onClicked: view.screen.search()
                }
                TextButton {
                    objectName: "musicClearButton"
                    width: Units.w(80)
                    text: "清空"
                    onClicked: view.screen.clear()
                }
            }
            Column {
                width: parent.width
                spacing: Units.h(6)
                visible: view.screen.results.count === 0
                Text { text: "历史搜索"; color: Theme.text; font.pixelSize: Units.sp(13); font.bold: true }
                Entries { names: view.screen.history; entryName: "historyEntry"; onChosen: view.screen.search() }
                Text { text: "热门搜索"; color: Theme.text; font.pixelSize: Units.sp(13); font.bold: true }
                Entries { names: view.screen.popular; entryName: "popularEntry"; onChosen: view.screen.search() }
            }
            Flow {
                width: parent.width
                visible: view.screen.results.count > 0
                Repeater {
                    model: view.screen.results
                    delegate: MusicCard {
                        required property int index
                        required name
                        required author
                        required cover
                        tileName: "resultCard" + index
                        width: Units.w(90)
                        height: Units.w(112)
                        onClicked: view.screen.openResult(index)
                    }
                }
            }
        }
    }
}
