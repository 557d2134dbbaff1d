import QtQuick
import Tandrel

FocusScope {
    id: view
    required property WebdavListPage screen

    RecordCards {
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: "Webdav-Server"
        addText: qsTr("Add Webdav Server")
        addButtonName: "addServerButton"
        cardName: "serverCard"
        names: view.screen.names
        focusIndex: view.screen.focusIndex
        onAddClicked: view.screen.addServer()
        onCardClicked: (index) => view.screen.openEntry(index)
        onCardLongPressed: (index) => view.screen.openEntryMenu(index)
    }
}
