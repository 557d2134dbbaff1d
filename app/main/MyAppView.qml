import QtQuick
import Tandrel

// The frame: the stack of screen views, the loading overlay and the toast.
Item {
    id: root
    width: 1280
    height: 720
    required property MyApp app
    // Set once the home screen's view exists; the host's start-up trace reads it.
    property bool homeDrawn: false

    function relayout() { root.app.layout(width, height) }
    onWidthChanged: relayout()
    onHeightChanged: relayout()
    Component.onCompleted: relayout()

    // Before the store opens the frame is an empty area. The window's own clear colour (set
    // by the host) paints it, not an item: video is drawn beneath the scene.

    Repeater {
        id: stack
        model: root.app.ready ? root.app.navigator : null
        delegate: Loader {
            id: loader
            required property Screen screen
            required property string viewSource
            required property int index
            anchors.fill: parent
            z: index
            visible: !screen.covered
            // The view's screen is a required property: it exists from the view's first binding.
            Component.onCompleted: setSource("qrc:/Tandrel/" + viewSource, {screen: loader.screen})
            onLoaded: {
                const view = loader.item as Item
                loader.screen.view = view
                if (loader.index === 0)
                    root.homeDrawn = true
                if (loader.screen.isTop)
                    view.forceActiveFocus()
            }
            Connections {
                target: loader.screen
                function onIsTopChanged() {
                    if (loader.screen.isTop && loader.item)
                        (loader.item as Item).forceActiveFocus()
                }
            }
        }
    }

    // While loading, clicks are swallowed by a transparent mask; keys still reach the focus,
    // and the title bar (Back, the window's buttons) stays within reach of the mouse.
    MouseArea {
        objectName: "loadingMask"
        anchors.fill: parent
        anchors.topMargin: TitleBarStateModel.isFullScreen ? 0 : Units.h(22)
        z: 10000
        visible: LoadingOverlay.shown
        acceptedButtons: Qt.AllButtons
        Spinner {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -parent.anchors.topMargin / 2
            running: LoadingOverlay.shown
        }
    }

    ToastView {
        z: 10001
        avoid: root.app.focusKeeper ? root.app.focusKeeper.focusRect : Qt.rect(0, 0, 0, 0)
    }
}
