pragma ComponentBehavior: Bound
import QtQuick
import Tandrel

// A tab's grid of title cards: six posters or four continue-watching cards a row. A grid of
// thousands draws only the rows in sight, so the arrows move its current card (after the
// card's own rules) and the grid keeps that card's row in the middle.
FocusKeyboardListener {
    id: view
    required property LibraryGrid grid
    signal cardFocused()
    readonly property int columns: view.grid.resumeCards ? 4 : 6
    readonly property real aspect: view.grid.resumeCards ? 1.1 : 0.8

    function focusCurrent() {
        if (cells.count > 0)
            cells.forceActiveFocus()
    }

    onKeyPressed: (event) => {
        const step = event.action === InputAction.Down ? view.columns
                   : event.action === InputAction.Up ? -view.columns
                   : event.action === InputAction.Right ? 1
                   : event.action === InputAction.Left ? -1 : 0
        let target = cells.currentIndex + step
        // Down from above a short last row lands on its last card.
        if (step === view.columns && target >= cells.count
                && Math.floor(cells.currentIndex / view.columns) < Math.floor((cells.count - 1) / view.columns))
            target = cells.count - 1
        if (step === 0 || target < 0 || target >= cells.count)
            return
        cells.currentIndex = target
        event.accepted = true
    }

    GridView {
        id: cells
        objectName: "titleGrid"
        anchors.fill: parent
        focus: true
        clip: true
        model: view.grid.titles
        cellWidth: width / view.columns
        cellHeight: cellWidth / view.aspect
        highlightRangeMode: GridView.ApplyRange
        preferredHighlightBegin: (height - cellHeight) / 2
        preferredHighlightEnd: (height + cellHeight) / 2
        highlightMoveDuration: 100
        cacheBuffer: Math.round(cellHeight)
        onContentYChanged: if (count > 0 && atYEnd) view.grid.reachedEnd()
        delegate: view.grid.resumeCards ? resumeCard : posterCard
    }

    Component {
        id: posterCard
        MovieCard {
            required property int index
            required name
            required picture
            objectName: "movieCard" + index
            width: cells.cellWidth
            height: cells.cellHeight
            focus: GridView.isCurrentItem
            onActiveFocusChanged: if (activeFocus) { cells.currentIndex = index; view.cardFocused() }
            onKeyPressed: (event) => { event.accepted = view.grid.cardKey(index, event.action) }
            onClicked: view.grid.activate(index)
        }
    }
    Component {
        id: resumeCard
        MovieCard2 {
            required property int index
            required caption
            required detail
            required ratio
            required picture
            objectName: "movieCard" + index
            width: cells.cellWidth
            height: cells.cellHeight
            focus: GridView.isCurrentItem
            onActiveFocusChanged: if (activeFocus) { cells.currentIndex = index; view.cardFocused() }
            onKeyPressed: (event) => { event.accepted = view.grid.cardKey(index, event.action) }
            onClicked: view.grid.activate(index)
        }
    }
    Connections {
        target: view.grid
        function onScrollToTop() {
            cells.currentIndex = 0
            cells.positionViewAtBeginning()
        }
    }
}
