pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The keyword box, Search and Clear, and the results as poster cards in wrapping rows.
FocusScope {
    id: view
    required property MovieSearchPage screen

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: ""
        showBack: true
        contentHeight: content.height + Units.h(10)

        Column {
            id: content
            x: Units.w(30)
            y: Units.h(6)
            width: page.width - 2 * Units.w(30)
            spacing: Units.h(6)

            SearchField {
                focus: true
                fieldName: "keywordField"
                hint: qsTr("Input Keywords")
                text: view.screen.keyword
                onEdited: (text) => view.screen.keyword = text
                onSubmitted: view.screen.search()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Units.w(10)
                TextButton {
                    objectName: "searchButton"
                    width: Units.w(80)
                    text: qsTr("Search")
                    onClicked: view.screen.search()
                }
                TextButton {
                    objectName: "clearButton"
                    width: Units.w(80)
                    text: qsTr("Clear")
                    onClicked: view.screen.clear()
                }
            }
            Text {
                objectName: "noResultsText"
                width: parent.width
                visible: view.screen.searched && results.count === 0
                text: qsTr("Result：Null")
                color: Theme.text
                font.pixelSize: Units.sp(12)
                horizontalAlignment: Text.AlignHCenter
            }
            Flow {
                width: parent.width
                spacing: 0
                Repeater {
                    id: results
                    model: view.screen.results
                    delegate: EnsureVisible {
                        id: cell
                        required property int index
                        required property string name
                        required property url picture
                        width: Units.w(96)
                        height: Units.w(133)
                        MovieCard {
                            objectName: "resultCard" + cell.index
                            width: cell.width
                            height: cell.height
                            focus: true
                            name: cell.name
                            picture: cell.picture
                            onKeyPressed: (event) => { event.accepted = view.screen.cardKey(cell.index, event.action) }
                            onClicked: view.screen.activate(cell.index)
                        }
                    }
                }
            }
        }
    }
}
