pragma Singleton
import QtQuick

// The dark navy palette.
QtObject {
    readonly property color navy50: "#36A0FA"
    readonly property color navy100: "#067BDE"
    readonly property color navy200: "#045CA7"
    readonly property color navy300: "#033662"
    readonly property color navy400: "#022544"
    readonly property color navy500: "#011526"
    readonly property color navy600: "#000508"
    readonly property color page: "#133656"
    readonly property color card: navy300
    readonly property color dialog: navy400
    readonly property color cell: "#1A476F"
    readonly property color focus: "#2196F3"
    readonly property color selection: navy200
}
