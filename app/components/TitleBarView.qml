import QtQuick
import Tandrel

// The title bar of every screen: back or settings, an optional control, the title and
// the window buttons. Pressing and dragging the bar moves the window.
Item {
    id: bar
    property string title
    property Screen screen: null
    property alias showBack: logic.showBack
    property alias fullScreenButton: logic.fullScreenButton
    property alias hideInFullScreen: logic.hideInFullScreen
    // The owner handles the close button (closeClicked) instead of the window closing.
    property bool handlesClose: false
    signal closeClicked()
    // A control beside the back arrow, declared by the screen's view (so it binds to its screen).
    property Item action: null

    // For screens with nothing else to focus (an empty list): the first control of the bar.
    function focusFirst() { firstButton.forceActiveFocus() }

    width: parent ? parent.width : 0
    height: logic.shown ? Units.h(22) : 0
    visible: logic.shown

    TitleBar {
        id: logic
        hasOnClose: bar.handlesClose
        screen: bar.screen
        onCloseRequested: bar.closeClicked()
    }

    MouseArea {
        anchors.fill: parent
        property point pressedAt
        onPressed: (m) => pressedAt = Qt.point(m.x, m.y)
        onPositionChanged: (m) => {
            if (pressed && Math.abs(m.x - pressedAt.x) + Math.abs(m.y - pressedAt.y) > 4)
                logic.startDrag()
        }
        onDoubleClicked: logic.doubleClicked()
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: Units.w(8)
        anchors.rightMargin: Units.w(8)
        spacing: 0

        Item { width: Units.w(30); height: 1 }
        IconButton {
            id: firstButton
            objectName: bar.showBack ? "backButton" : "settingsButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: bar.showBack ? "back" : "settings"
            onClicked: {
                if (!bar.showBack)
                    logic.openSettings()
                else if (bar.screen)
                    bar.screen.close()
            }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: bar.action && bar.action.visible ? bar.action.width : Units.w(60)
            height: bar.action ? bar.action.height : 0
            children: bar.action ? [bar.action] : []
        }
        Text {
            width: parent.width - x - Units.w(30) - (windowButtons.visible ? windowButtons.width : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            color: Theme.text
            font.pixelSize: Units.sp(13)
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: Units.w(30); height: 1 }
        Row {
            id: windowButtons
            objectName: "windowButtons"
            anchors.verticalCenter: parent.verticalCenter
            visible: logic.windowButtons
            IconButton {
                objectName: "alwaysOnTopButton"
                icon: TitleBarStateModel.isAlwaysOntop ? "lockClosed" : "lockOpen"
                onClicked: logic.toggleAlwaysOnTop()
            }
            // A click never takes the focus, so a button clicked with the focus on it was
            // chosen by a key (Tab, then OK): then it asks first.
            IconButton {
                objectName: "minimiseButton"
                icon: "minimise"
                onClicked: logic.minimise(activeFocus)
            }
            IconButton {
                objectName: bar.fullScreenButton ? "fullScreenButton" : "maximiseButton"
                icon: bar.fullScreenButton ? "fullscreen" : (TitleBarStateModel.isMaxMized ? "restore" : "maximise")
                onClicked: bar.fullScreenButton ? logic.toggleFullScreen() : logic.toggleMaximise()
            }
            IconButton {
                objectName: "closeButton"
                icon: "close"
                onClicked: logic.closePressed(activeFocus)
            }
        }
    }
}
