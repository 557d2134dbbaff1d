/*
 * Checks that the focused item is one a viewer can see and use, and words the first problem found
 * as a message. violation() goes from cheap questions (is there a view, a focus, the right screen,
 * a control) to geometry: the window, each clipping ancestor, then whatever is painted on top. The
 * last step walks the visual tree in paint order and keeps the latest item that paints at the
 * point. An empty string means that no check failed.
 */
#include "FocusInvariant.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "components/TitleBar.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace FocusInvariant {

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

double area(const QRectF &r)
{
    // Disjoint rectangles intersect in an invalid one, which counts as 0.
    return r.isValid() ? r.width() * r.height() : 0;
}

bool paintsPixels(const QQuickItem *item)
{
    if (!(item->flags() & QQuickItem::ItemHasContents) || item->opacity() <= 0)
        return false;
    if (item->inherits("QQuickRectangle")) {
        const QColor colour = item->property("color").value<QColor>();
        const double border = item->property("border.width").toDouble();
        return colour.alpha() > 0 || border > 0;
    }
    // The ItemHasContents flag is not proof enough: a Text with no characters can carry it and
    // still show nothing.
    if (item->inherits("QQuickText"))
        return !item->property("text").toString().isEmpty();
    return true;
}

// Paint order: children by z, ties in order of creation; a clipping item hides what of its
// children lies outside it.
void drawnAt(QQuickItem *item, QPointF point, const QQuickItem *except, QQuickItem *&last)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QPointF local = item->mapFromScene(point);
    // An item's own contains() may describe a shape other than its rectangle, so a hit in either
    // one counts.
    const bool inside = item->contains(local) || QRectF(0, 0, item->width(), item->height()).contains(local);
    if (item->clip() && !inside)
        return;
    if (item == except) {
        last = nullptr; // what was drawn before lies beneath it; its children are part of it
        return;
    }
    if (inside && !item->isAncestorOf(except) && paintsPixels(item))
        last = item;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children)
        drawnAt(child, point, except, last);
}

bool isControl(const QQuickItem *item)
{
    return item->activeFocusOnTab() || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

bool visibleAndEnabled(const QQuickItem *item)
{
    // isVisible() and isEnabled() already take the ancestors into account, but opacity() is the
    // item's own value, so the loop below has to climb the parents.
    if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0)
        return false;
    for (; item; item = item->parentItem()) {
        if (item->opacity() <= 0)
            return false;
    }
    return true;
}

bool inPopup(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // Qt Quick shows popups in the window's overlay, outside the screen's view, so violation()
        // must recognise them separately.
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

} // namespace

bool inTitleBar(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // TitleBar is looked for as a direct QObject child of the item or of one of its ancestors,
        // so everything below an item that owns one counts as title bar.
        if (item->findChild<TitleBar *>(QString(), Qt::FindDirectChildrenOnly))
            return true;
    }
    return false;
}

bool hasContentControl(const QQuickItem *view)
{
    for (const QQuickItem *child : view->childItems()) {
        // Skipping here drops the whole subtree. The view itself is not tested, only what lies
        // below it.
        if (!child->isVisible() || child->opacity() <= 0 || inTitleBar(child))
            continue;
        if (isControl(child) && child->isEnabled() && child->width() > 0 && child->height() > 0)
            return true;
        if (hasContentControl(child))
            return true;
    }
    return false;
}

QString describe(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    if (!item->objectName().isEmpty())
        return item->objectName();
    return QString::fromLatin1(item->metaObject()->className());
}

QQuickItem *drawnOver(QQuickWindow *window, QPointF point, const QQuickItem *except)
{
    QQuickItem *last = nullptr;
    drawnAt(window->contentItem(), point, except, last);
    return last;
}

QString violation(QQuickWindow *window, Navigator *navigator)
{
    Screen *top = navigator ? navigator->top() : nullptr;
    QQuickItem *view = top ? top->view() : nullptr;
    if (!view)
        return QStringLiteral("the top screen has no view");
    QQuickItem *focus = window->activeFocusItem();
    if (!focus)
        return QStringLiteral("nothing has the focus");
    const bool popup = inPopup(focus);
    if (!popup && focus != view && !view->isAncestorOf(focus))
        return QStringLiteral("%1 has the focus, outside the top screen").arg(describe(focus));
    // Screens that take player keys or act on release may leave the focus on something that is no
    // control, and the geometry checks are then skipped.
    const bool player = top->playerKeys() || top->actsOnRelease();
    if (!player && !popup && !isControl(focus))
        return QStringLiteral("%1 has the focus, which is no control").arg(describe(focus));
    if (player && !isControl(focus))
        return {}; // the picture, while the overlay hides
    if (!visibleAndEnabled(focus))
        return QStringLiteral("%1 has the focus but is hidden or disabled").arg(describe(focus));
    const QRectF rect = sceneRect(focus);
    const QRectF windowRect(0, 0, window->width(), window->height());
    // Up to a tenth may be cut off. A 200×50 item has 10000 px²; with 30 px past the edge 8500
    // remain, less than 9000, so it is reported.
    if (area(rect.intersected(windowRect)) < 0.9 * area(rect))
        return QStringLiteral("%1 has the focus outside the window").arg(describe(focus));
    for (const QQuickItem *a = focus->parentItem(); a; a = a->parentItem()) {
        if (!(a->clip() || a->inherits("QQuickFlickable")))
            continue;
        const QRectF shown = rect.intersected(sceneRect(a));
        // The smaller area is the yardstick, so a control larger than its viewport can pass. A
        // 400×300 control filling a 400×200 list shows 80000 px², above the 72000 required, though
        // it is only two thirds of the control.
        if (area(shown) < 0.9 * std::min(area(rect), area(sceneRect(a))))
            return QStringLiteral("%1 has the focus but lies outside %2, which shows %3 of its %4 px²")
                .arg(describe(focus), describe(a)).arg(area(shown)).arg(area(rect));
    }
    // Only the centre is probed, so something covering just a corner is not reported.
    if (QQuickItem *over = drawnOver(window, rect.center(), focus)) {
        QStringList lineage;
        for (const QQuickItem *a = over; a && lineage.size() < 5; a = a->parentItem())
            lineage << describe(a);
        const QRectF at = sceneRect(over);
        return QStringLiteral("%1 has the focus under %2 at %3,%4 %5×%6")
            .arg(describe(focus), lineage.join(QStringLiteral(" in ")))
            .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    }
    return {};
}

} // namespace FocusInvariant
