pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// A strip of bold tab labels, scrolling when they do not fit; the current one underlined.
// Each label can take the focus (tab0, tab1, …); a click or Select on one is tabClicked.
ListView {
    id: strip
    property int current: 0
    signal tabClicked(int index)
    signal tabFocused()

    function focusCurrent() {
        if (currentItem)
            currentItem.forceActiveFocus()
    }

    height: Units.h(26)
    orientation: ListView.Horizontal
    focus: true
    // A new model puts the list back at 0; the strip follows `current` instead.
    currentIndex: strip.current
    onCurrentChanged: currentIndex = current
    onCountChanged: currentIndex = current
    highlightFollowsCurrentItem: true
    highlightMoveDuration: 300
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: Units.w(30)
    preferredHighlightEnd: width - Units.w(30)
    leftMargin: Units.w(22)
    delegate: Rectangle {
        id: tab
        required property int index
        required property string modelData
        objectName: "tab" + index
        signal clicked()
        width: label.implicitWidth + Units.w(16)
        height: strip.height
        focus: ListView.isCurrentItem
        activeFocusOnTab: true
        color: activeFocus ? Theme.hover : "transparent"
        radius: Units.sp(4)
        onActiveFocusChanged: if (activeFocus) strip.tabFocused()
        onClicked: strip.tabClicked(index)
        Text {
            id: label
            anchors.centerIn: parent
            text: tab.modelData
            color: Theme.text
            font.pixelSize: Units.sp(13)
            font.bold: true
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: label.implicitWidth
            height: Units.sp(2)
            color: Theme.focus
            visible: tab.index === strip.current
        }
        HoverArea {
            anchors.fill: parent
            onClicked: tab.clicked()
        }
    }
}
