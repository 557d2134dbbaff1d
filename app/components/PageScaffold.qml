import QtQuick
import Tandrel

// The frame of a full-window screen: page colour, title bar, and a scrolling body below it that
// holds the children. Until `ready` the body shows only the page colour, so nothing
// half-filled flashes up while the screen reads its data; the title bar (Back, the window
// buttons) stays all along.
FocusScope {
    id: page
    property Screen screen: null
    property bool ready: !!screen && screen.ready
    property alias title: titleBar.title
    property alias showBack: titleBar.showBack
    property alias fullScreenButton: titleBar.fullScreenButton
    property alias hideInFullScreen: titleBar.hideInFullScreen
    property alias handlesClose: titleBar.handlesClose
    signal closeClicked()
    property alias action: titleBar.action
    // The body scrolls over this height; by default it is just the space it fills.
    property alias contentHeight: body.contentHeight
    readonly property alias bodyHeight: body.height
    default property alias content: body.flickableData
    // A strip below the body, inside the same safe area, that stays put while the body scrolls.
    property alias footer: footerArea.data

    function focusTitleBar() { titleBar.focusFirst() }

    Rectangle { anchors.fill: parent; color: Theme.page }

    // In full screen the page is a TV picture: bar and body keep inside a safe area of 5 %
    // on every side, which an overscanning set may cut off.
    readonly property bool safeArea: TitleBarStateModel.isFullScreen
    Column {
        objectName: "pageSafeArea"
        anchors.fill: parent
        anchors.leftMargin: page.safeArea ? page.width * 0.05 : 0
        anchors.rightMargin: anchors.leftMargin
        anchors.topMargin: page.safeArea ? page.height * 0.05 : 0
        anchors.bottomMargin: anchors.topMargin
        TitleBarView { id: titleBar; screen: page.screen; onCloseClicked: page.closeClicked() }
        Flickable {
            id: body
            width: parent.width
            height: parent.height - titleBar.height - footerArea.height
            contentWidth: width
            contentHeight: height
            clip: true
            visible: page.ready
        }
        Item {
            id: footerArea
            width: parent.width
            height: childrenRect.height
            visible: page.ready
        }
    }
}
