pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// The heading "Actors" and one cell per person: the picture above the name.
Column {
    id: section
    required property TitleDetailPage page
    spacing: Units.h(6)

    Text {
        text: qsTr("Actors")
        color: Theme.text
        font.pixelSize: Units.sp(14)
        font.bold: true
    }
    Flow {
        width: section.width
        spacing: Units.w(8)
        Repeater {
            model: section.page.people
            delegate: Column {
                id: person
                required property var modelData
                width: Units.w(60)
                spacing: Units.h(2)
                Image {
                    width: parent.width
                    height: Units.w(80)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: width
                    source: person.modelData.picture
                    onStatusChanged: if (status === Image.Error) source = "qrc:/tandrel/assets/place_avatar.jpg"
                }
                Text {
                    width: parent.width
                    text: person.modelData.name
                    color: Theme.text
                    font.pixelSize: Units.sp(9)
                    horizontalAlignment: Text.AlignHCenter
                    clip: true
                    maximumLineCount: 1
                }
            }
        }
    }
}
