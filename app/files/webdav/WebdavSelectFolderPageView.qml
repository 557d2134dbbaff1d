pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

FocusScope {
    id: view
    required property WebdavSelectFolderPage screen

    function focusFirst() {
        if (rootRow.visible)
            rootRow.forceActiveFocus()
        else if (rows.count > 0)
            rows.itemAt(0).forceActiveFocus()
        else
            page.focusTitleBar()
    }
    Timer { id: focusLater; interval: 0; onTriggered: view.focusFirst() }
    Connections {
        target: view.screen
        function onFoldersChanged() { focusLater.restart() }
    }
    Component.onCompleted: focusLater.restart()

    PageScaffold {
        id: page
        anchors.fill: parent
        focus: true
        screen: view.screen
        title: view.screen.folderName
        showBack: true
        contentHeight: content.height + Units.h(10)
        Column {
            id: content
            x: Units.w(30)
            y: Units.h(6)
            width: parent.width - 2 * Units.w(30)
            spacing: Units.h(4)

            FolderPickRow {
                id: rootRow
                rowName: "rootRow"
                visible: view.screen.showsRoot
                title: ". . ."
                buttonText: qsTr("Select Root")
                onPicked: view.screen.selectRoot()
            }
            Repeater {
                id: rows
                model: view.screen.names
                delegate: FolderPickRow {
                    required property int index
                    required property string modelData
                    rowName: "folderRow" + index
                    title: modelData
                    buttonText: qsTr("Select Folder")
                    onOpened: view.screen.openFolder(index)
                    onPicked: view.screen.selectFolder(index)
                }
            }
        }
    }
}
