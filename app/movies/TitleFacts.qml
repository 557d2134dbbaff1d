import QtQuick
import Tandrel

// A title's facts beside its backdrop: the name, then label：value lines, the synopsis at
// most five lines. Lines the screen leaves out are not listed.
Column {
    id: facts
    required property TitleDetailPage page
    property bool showArea: true
    property bool showDirector: true
    spacing: Units.h(3)

    component Fact: Text {
        property string label
        property string value
        width: parent ? parent.width : 0
        text: label + "：" + value
        color: Theme.text
        font.pixelSize: Units.sp(11)
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Text {
        width: facts.width
        text: facts.page.name
        color: Theme.text
        font.pixelSize: Units.sp(18)
        font.bold: true
        elide: Text.ElideRight
    }
    Fact { label: qsTr("Release"); value: facts.page.year }
    Fact { label: qsTr("Area"); value: facts.page.area; visible: facts.showArea }
    Fact { label: qsTr("Genres"); value: facts.page.genres }
    Fact { label: qsTr("Director"); value: facts.page.director; visible: facts.showDirector }
    Fact { label: qsTr("Main Actors"); value: facts.page.actors }
    Fact {
        objectName: "introText"
        label: qsTr("Intro")
        value: facts.page.intro
        wrapMode: Text.Wrap
        maximumLineCount: 5
    }
}
