pragma Singleton
import QtQuick

// The dark navy palette and the roles views take their colours from.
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
    // Drawn over a control's own colour under the pointer: lighter, never the focus colour,
    // so a remote user sees one focused control however the pointer lies.
    readonly property color hover: Qt.rgba(1, 1, 1, 0.15)
    readonly property color selection: navy200

    // Text, hints and rules on the page.
    readonly property color text: "white"
    readonly property color textHint: Qt.rgba(1, 1, 1, 0.5)
    readonly property color divider: "#D3D3D3"

    // Dialogs: a light panel over a dimmed frame.
    readonly property color scrim: Qt.rgba(0, 0, 0, 0.5)
    readonly property color panel: "white"
    readonly property color panelText: Qt.rgba(0, 0, 0, 0.87)
    readonly property color panelHover: Qt.rgba(0, 0, 0, 0.08)
    readonly property color confirm: "#E53935"
    readonly property color decline: "#9E9E9E"

    readonly property color toast: Qt.rgba(0, 0, 0, 0.87)

    // The player and its channel menu, drawn over the video.
    readonly property color video: "black"
    readonly property color nameBox: Qt.rgba(0x35 / 255, 0x35 / 255, 0x35 / 255, 0.8)
    readonly property color menuTitles: Qt.rgba(0, 0, 0, 0.6)
    readonly property color menuChannels: Qt.rgba(0, 0, 0, 0.5)
    readonly property color menuRowFocus: "red"
    // File players: the overlay bars and their menus over the picture.
    readonly property color overlayBar: Qt.rgba(0, 0, 0, 0.6)
    readonly property color playerMenu: Qt.rgba(0.1, 0.1, 0.1, 0.92)
    readonly property color playerChoice: "#64B5F6"
    // The group whose channels are being browsed.
    readonly property color menuCurrentTitle: "#53AAF2"
}
