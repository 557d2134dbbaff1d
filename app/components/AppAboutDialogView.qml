import QtQuick
import Tandrel

// A click outside the panel closes the box; Back does too.
FocusScope {
    id: view
    property var screen

    MouseArea {
        anchors.fill: parent
        onClicked: view.screen.close()
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }

    Rectangle {
        id: panel
        objectName: "aboutPanel"
        anchors.centerIn: parent
        visible: view.screen && view.screen.ready
        color: "white"
        radius: 4
        width: content.width + 2 * Units.sp(10)
        height: content.height + 2 * Units.sp(10)
        MouseArea { anchors.fill: parent } // clicks on the panel stay inside
        Column {
            id: content
            x: Units.sp(10); y: Units.sp(10)
            width: Math.min(Units.w(260), view.width * 0.8)
            Row {
                spacing: Units.w(5)
                Image {
                    source: "qrc:/tandrel/assets/logo.png"
                    height: Units.h(36)
                    fillMode: Image.PreserveAspectFit
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: "Tandrel"; font.pixelSize: Units.sp(13); font.bold: true; color: Qt.rgba(0, 0, 0, 0.87) }
                    Text {
                        objectName: "versionText"
                        text: view.screen ? "v" + view.screen.version : ""
                        font.pixelSize: Units.sp(12)
                        color: Qt.rgba(0, 0, 0, 0.87)
                    }
                }
            }
            Item { width: 1; height: Units.h(5) }
            Text {
                width: parent.width
                text: "Powerful Media Manager, Smart Player.\nHomePage: " + (view.screen ? view.screen.homepage : "") + "."
                font.pixelSize: Units.sp(12)
                maximumLineCount: 10
                wrapMode: Text.Wrap
                color: Qt.rgba(0, 0, 0, 0.87)
            }
            Item { width: 1; height: Units.h(5) }
        }
    }
}
