import QtQuick
import Tandrel
import "../components"

// The frame: the stack of screen views, the loading overlay and the toast.
Item {
    id: root
    width: 1280
    height: 720
    // Set once the home screen's view exists; the host's start-up trace reads it.
    property bool homeDrawn: false

    function relayout() { app.layout(width, height) }
    onWidthChanged: relayout()
    onHeightChanged: relayout()
    Component.onCompleted: relayout()

    // Before the store opens the frame is an empty area.
    Rectangle { anchors.fill: parent; color: Theme.page }

    Repeater {
        id: stack
        model: app.ready ? app.navigator : null
        delegate: Loader {
            id: loader
            required property var screen
            required property string viewSource
            required property int index
            anchors.fill: parent
            z: index
            visible: !screen.covered
            source: "qrc:/tandrel/" + viewSource
            onLoaded: {
                item.screen = screen
                screen.view = item
                if (index === 0)
                    root.homeDrawn = true
                if (screen.isTop)
                    item.forceActiveFocus()
            }
            Connections {
                target: loader.screen
                function onIsTopChanged() {
                    if (loader.screen.isTop && loader.item)
                        loader.item.forceActiveFocus()
                }
            }
        }
    }

    // While loading, clicks are swallowed by a transparent mask; keys still reach the focus.
    MouseArea {
        anchors.fill: parent
        z: 10000
        visible: LoadingOverlay.shown
        acceptedButtons: Qt.AllButtons
        Spinner {
            anchors.centerIn: parent
            running: LoadingOverlay.shown
        }
    }

    ToastView { z: 10001 }
}
