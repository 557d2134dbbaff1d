import QtQuick
import Tandrel

// The view of both sections' source settings.
FocusScope {
    id: view
    required property SourceSettingPage screen

    RecordCards {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.title
        addText: qsTr("Add Media")
        addButtonName: "addSourceButton"
        cardName: "sourceCard"
        names: view.screen.names
        focusIndex: view.screen.focusIndex
        markedIndex: view.screen.chosenIndex
        onAddClicked: view.screen.addSource()
        onCardClicked: (index) => view.screen.chooseSource(index)
        onCardLongPressed: (index) => view.screen.openSourceMenu(index)
    }
}
