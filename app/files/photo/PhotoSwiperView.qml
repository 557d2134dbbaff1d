pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// One page per picture on black, each picture fitted whole. The screen decides the page;
// the pager only slides there, or reports where a drag came to rest.
FocusScope {
    id: view
    required property PhotoSwiper screen

    // Without animation on the first layout and after a resize: the page simply stays put.
    function showCurrent(animated: bool) {
        slide.stop()
        pager.cancelFlick()
        const from = pager.contentX
        pager.positionViewAtIndex(view.screen.currentIndex, ListView.Beginning)
        if (!animated)
            return
        slide.to = pager.contentX
        slide.from = from
        pager.contentX = from
        slide.start()
    }

    Rectangle { anchors.fill: parent; color: Theme.video }

    Column {
        anchors.fill: parent
        TitleBarView {
            id: titleBar
            title: ""
            showBack: true
            screen: view.screen
        }
        ListView {
            id: pager
            objectName: "photoPager"
            width: parent.width
            height: parent.height - titleBar.height
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The neighbours load while the current picture is looked at.
            cacheBuffer: Math.max(0, width)
            model: view.screen.pictures
            onWidthChanged: view.showCurrent(false)
            onHeightChanged: view.showCurrent(false)
            onMovementEnded: view.screen.pageSettled(pager.indexAt(pager.contentX + pager.width / 2, pager.contentY + pager.height / 2))

            delegate: Item {
                id: page
                required property int index
                required property url modelData
                width: pager.width
                height: pager.height

                Image {
                    id: picture
                    objectName: "picture" + page.index
                    anchors.fill: parent
                    source: page.modelData
                    // Decoded no larger than the page: a camera picture need not fill the memory.
                    sourceSize.width: page.width
                    sourceSize.height: page.height
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Spinner {
                    objectName: "pictureSpinner" + page.index
                    anchors.centerIn: parent
                    width: Units.w(40)
                    height: Units.w(40)
                    visible: view.screen.remote && picture.status === Image.Loading
                }
                Column {
                    objectName: "pictureFailed" + page.index
                    anchors.centerIn: parent
                    spacing: Units.h(8)
                    visible: picture.status === Image.Error
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: Units.sp(48)
                        name: "brokenPicture"
                        color: Theme.textHint
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("This picture cannot be shown")
                        color: Theme.textHint
                        font.pixelSize: Units.sp(14)
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: slide
        target: pager
        property: "contentX"
        duration: 200
        easing.type: Easing.InQuad
    }

    Connections {
        target: view.screen
        function onCurrentIndexChanged() { view.showCurrent(true) }
    }
    Component.onCompleted: view.showCurrent(false)
}
