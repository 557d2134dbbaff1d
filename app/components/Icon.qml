import QtQuick

// Line icons drawn in code, so no icon font or image format plug-in is needed.
Canvas {
    id: icon
    property string name
    property color color: "white"
    property real size: 16
    width: size
    height: size
    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()

    onPaint: {
        const c = getContext("2d")
        const s = width
        c.reset()
        c.strokeStyle = color
        c.fillStyle = color
        c.lineWidth = Math.max(1, s / 12)
        c.lineCap = "round"
        c.lineJoin = "round"
        const line = (x1, y1, x2, y2) => { c.beginPath(); c.moveTo(x1 * s, y1 * s); c.lineTo(x2 * s, y2 * s); c.stroke() }
        const rect = (x, y, w, h) => { c.strokeRect(x * s, y * s, w * s, h * s) }
        switch (name) {
        case "back": line(0.8, 0.5, 0.2, 0.5); line(0.2, 0.5, 0.45, 0.25); line(0.2, 0.5, 0.45, 0.75); break
        case "forward": line(0.35, 0.2, 0.65, 0.5); line(0.65, 0.5, 0.35, 0.8); break
        case "settings":
            c.beginPath(); c.arc(0.5 * s, 0.5 * s, 0.16 * s, 0, 2 * Math.PI); c.stroke()
            for (let i = 0; i < 8; ++i) {
                const a = i * Math.PI / 4
                line(0.5 + 0.26 * Math.cos(a), 0.5 + 0.26 * Math.sin(a), 0.5 + 0.42 * Math.cos(a), 0.5 + 0.42 * Math.sin(a))
            }
            break
        case "lockClosed":
        case "lockOpen":
            rect(0.22, 0.45, 0.56, 0.45)
            c.beginPath()
            if (name === "lockClosed") c.arc(0.5 * s, 0.45 * s, 0.2 * s, Math.PI, 0)
            else c.arc(0.5 * s, 0.3 * s, 0.2 * s, Math.PI, -0.1 * Math.PI)
            c.stroke()
            break
        case "minimise": line(0.2, 0.75, 0.8, 0.75); break
        case "maximise": rect(0.2, 0.2, 0.6, 0.6); break
        case "restore": rect(0.15, 0.35, 0.5, 0.5); line(0.35, 0.35, 0.35, 0.15); line(0.35, 0.15, 0.85, 0.15); line(0.85, 0.15, 0.85, 0.65); line(0.85, 0.65, 0.65, 0.65); break
        case "fullscreen":
            line(0.15, 0.15, 0.4, 0.15); line(0.15, 0.15, 0.15, 0.4); line(0.85, 0.15, 0.6, 0.15); line(0.85, 0.15, 0.85, 0.4)
            line(0.15, 0.85, 0.4, 0.85); line(0.15, 0.85, 0.15, 0.6); line(0.85, 0.85, 0.6, 0.85); line(0.85, 0.85, 0.85, 0.6)
            break
        case "close": line(0.2, 0.2, 0.8, 0.8); line(0.8, 0.2, 0.2, 0.8); break
        case "plus": line(0.5, 0.15, 0.5, 0.85); line(0.15, 0.5, 0.85, 0.5); break
        case "play": c.beginPath(); c.moveTo(0.25 * s, 0.15 * s); c.lineTo(0.85 * s, 0.5 * s); c.lineTo(0.25 * s, 0.85 * s); c.closePath(); c.fill(); break
        case "tv": rect(0.1, 0.2, 0.8, 0.55); line(0.35, 0.88, 0.65, 0.88); line(0.5, 0.75, 0.5, 0.88); break
        case "film":
            rect(0.15, 0.1, 0.7, 0.8); line(0.3, 0.1, 0.3, 0.9); line(0.7, 0.1, 0.7, 0.9)
            for (let y of [0.3, 0.5, 0.7]) { line(0.15, y, 0.3, y); line(0.7, y, 0.85, y) }
            break
        case "music":
            rect(0.1, 0.1, 0.8, 0.8)
            c.beginPath(); c.arc(0.42 * s, 0.65 * s, 0.09 * s, 0, 2 * Math.PI); c.fill()
            line(0.51, 0.65, 0.51, 0.28); line(0.51, 0.28, 0.68, 0.35)
            break
        }
    }
}
