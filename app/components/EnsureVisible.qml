import QtQuick
import Tandrel

// Wraps a cell; when anything inside gains focus, the nearest enclosing Flickable scrolls
// so the cell sits at `alignment` of its viewport, over 100 ms, even if it was visible.
FocusScope {
    id: wrapper
    property real alignment: 0.5
    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height

    function flickable() {
        for (let p = wrapper.parent; p; p = p.parent) {
            if (p.contentY !== undefined && p.contentHeight !== undefined && p.flick !== undefined)
                return p
        }
        return null
    }

    onActiveFocusChanged: {
        if (!activeFocus)
            return
        const f = flickable()
        if (!f)
            return
        const vertical = f.flickableDirection !== Flickable.HorizontalFlick
            && !(f.orientation !== undefined && f.orientation === ListView.Horizontal)
        const pos = wrapper.mapToItem(f.contentItem, 0, 0)
        anim.target = f
        anim.property = vertical ? "contentY" : "contentX"
        const origin = vertical ? f.originY : f.originX
        anim.to = origin + EnsureVisibleLogic.targetOffset(
                    (vertical ? pos.y : pos.x) - origin,
                    vertical ? wrapper.height : wrapper.width,
                    vertical ? f.height : f.width,
                    vertical ? f.contentHeight : f.contentWidth,
                    wrapper.alignment)
        anim.restart()
    }

    NumberAnimation { id: anim; duration: 100; easing.type: Easing.InOutQuad }
}
