pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The servers that answered on this network, one button each (choosing one fills the
// address), and "Sign in with a code" where the server at the address takes codes.
Column {
    id: finder
    objectName: "serverFinder"
    required property MediaServerAddPage screen
    readonly property real margin: Units.w(30)
    topPadding: Units.h(8)
    bottomPadding: Units.h(10)
    spacing: Units.h(6)

    function focusFirstServer() {
        servers.forceLayout()
        const first = servers.itemAtIndex(0)
        if (first)
            first.forceActiveFocus()
    }

    Text {
        x: finder.margin
        width: finder.width - 2 * finder.margin
        text: finder.screen.foundServers.length > 0 ? qsTr("Servers On This Network")
                                                     : qsTr("Looking for servers on this network…")
        color: Theme.textHint
        font.pixelSize: Units.sp(12)
    }
    ListView {
        id: servers
        objectName: "foundServers"
        x: finder.margin
        width: finder.width - 2 * finder.margin
        height: count > 0 ? Units.h(30) : 0
        visible: count > 0
        orientation: ListView.Horizontal
        spacing: Units.w(8)
        clip: true
        keyNavigationEnabled: false
        model: finder.screen.foundServers
        delegate: TextButton {
            required property int index
            required property var modelData
            objectName: "foundServer" + index
            height: servers.height
            width: Math.max(Units.w(120), implicitWidth)
            text: modelData.name + "  ·  " + modelData.address
            onClicked: finder.screen.chooseServer(index)
        }
    }
    TextButton {
        objectName: "codeSignInButton"
        x: finder.margin
        width: finder.width - 2 * finder.margin
        visible: finder.screen.codeSignInOffered
        text: qsTr("Sign in with a code")
        onClicked: finder.screen.signInWithCode()
    }
}
