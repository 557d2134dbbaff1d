pragma ComponentBehavior: Bound
import QtQuick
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
            SearchField {
                focus: true
                fieldName: "musicQueryField"
                hint: "请输入关键词"
                text: view.screen.query
                onEdited: (text) => view.screen.query = text
                onSubmitted: view.screen.search()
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
