/*
 * Turns an arrow press into a focus change by geometry. move() gathers the controls below a scope,
 * takes their rectangles in scene coordinates and lets target() choose between content and title
 * bar; target() asks nearest(), which ranks by direction, projection and weighted distance. The
 * item, candidate and rectangle lists keep the same order and length, so one index fits them all.
 * No state is kept between calls: each press works on the layout of that moment.
 */
#include "components/FocusNavigation.h"

#include "components/TitleBar.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <limits>

namespace FocusNavigation {

namespace {

// The target must lie past the edge of `from` and have its centre beyond ours. One unit of overlap
// is tolerated: with our right edge at 100, a target starting at 99 is to the right, one starting
// at 98 is not.
bool liesInDirection(const QRectF &from, const QRectF &to, Direction d)
{
    const QPointF a = from.center();
    const QPointF b = to.center();
    switch (d) {
    case Direction::Left: return b.x() < a.x() && to.right() <= from.left() + 1;
    case Direction::Right: return b.x() > a.x() && to.left() >= from.right() - 1;
    case Direction::Up: return b.y() < a.y() && to.bottom() <= from.top() + 1;
    case Direction::Down: return b.y() > a.y() && to.top() >= from.bottom() - 1;
    }
    return false;
}

bool overlapsProjection(const QRectF &from, const QRectF &to, Direction d)
{
    // Strict comparisons: a cell starting at y 100 is not in the row of one ending at y 100.
    if (d == Direction::Left || d == Direction::Right)
        return to.top() < from.bottom() && to.bottom() > from.top();
    return to.left() < from.right() && to.right() > from.left();
}

double distance(const QRectF &from, const QRectF &to, Direction d)
{
    // Can come out as low as -1 through the tolerance in liesInDirection(), hence the clamp in the
    // result. With a gap of 10, our centre at 50 and a target spanning 80 to 120, `across` is 30
    // and the total 10 + 2 * 30 = 70.
    double along = 0;
    switch (d) {
    case Direction::Left: along = from.left() - to.right(); break;
    case Direction::Right: along = to.left() - from.right(); break;
    case Direction::Up: along = from.top() - to.bottom(); break;
    case Direction::Down: along = to.top() - from.bottom(); break;
    }
    // Sideways: how far the target's span lies from our centre line, so a wide control (a
    // slider across the screen) counts as straight ahead rather than by its far-off centre.
    const QPointF a = from.center();
    const bool horizontal = d == Direction::Left || d == Direction::Right;
    const double centre = horizontal ? a.y() : a.x();
    const double low = horizontal ? to.top() : to.left();
    const double high = horizontal ? to.bottom() : to.right();
    const double across = centre < low ? low - centre : (centre > high ? centre - high : 0.0);
    // Sideways offset weighs more than distance along the key's direction.
    return std::max(0.0, along) + 2 * across;
}

bool isFlickable(const QQuickItem *item)
{
    // Tested by class name, which also matches derived views such as ListView and GridView;
    // QQuickFlickable is not in Qt's public C++ headers.
    return item->inherits("QQuickFlickable");
}

void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    // A key pressed as a screen opens comes before the frame that lays out its positioners.
    item->ensurePolished();
    for (QQuickItem *child : item->childItems()) {
        // Skipping here drops the whole subtree, which matters for opacity: a child of a
        // transparent item still reports its own value.
        if (!child->isVisible() || !child->isEnabled() || child->opacity() <= 0)
            continue;
        if (isControl(child) && child->width() > 0 && child->height() > 0)
            out.append(child);
        collect(child, out);
    }
}

// Seen by the user, or reachable by scrolling an area that already holds `current`: a
// cell scrolled out of a row the focus is not in is not a place to jump to.
bool reachable(const QQuickItem *item, const QQuickItem *current, const QQuickItem *scope)
{
    const QRectF rect = sceneRect(item);
    for (const QQuickItem *a = item->parentItem(); a && a != scope; a = a->parentItem()) {
        if (!(a->clip() || isFlickable(a)))
            continue;
        // Focus moving within this area can scroll it, so lying outside its viewport is no
        // obstacle. With `current` null, as isShown() passes it, no area is excused.
        if (current && a->isAncestorOf(current))
            continue;
        const QRectF area = sceneRect(a);
        if (!area.intersects(rect))
            return false;
    }
    return true;
}

} // namespace

std::optional<Direction> directionOf(Action action)
{
    switch (action) {
    case InputAction::Left: return Direction::Left;
    case InputAction::Right: return Direction::Right;
    case InputAction::Up: return Direction::Up;
    case InputAction::Down: return Direction::Down;
    default: return std::nullopt;
    }
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

int nearest(const QRectF &from, const QList<QRectF> &candidates, Direction direction)
{
    int best = -1;
    bool bestInProjection = false;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < candidates.size(); ++i) {
        const QRectF &to = candidates[i];
        // A null rectangle marks an excluded candidate; it keeps its slot so that the returned
        // index still fits the caller's list.
        if (to.isNull())
            continue;
        if (!liesInDirection(from, to, direction))
            continue;
        const bool inProjection = overlapsProjection(from, to, direction);
        const double dist = distance(from, to, direction);
        // Projection outranks distance: a target straight ahead at 300 wins over one off to the
        // side at 70. Distance decides only between equals, and on a tie the earlier index stays.
        if ((inProjection && !bestInProjection) || (inProjection == bestInProjection && dist < bestDistance)) {
            best = i;
            bestInProjection = inProjection;
            bestDistance = dist;
        }
    }
    return best;
}

int target(const QRectF &from, bool fromTitleBar, const QList<Candidate> &candidates, Direction direction,
           bool titleBarReachable)
{
    // The bar's own controls (back, settings, an action) are the only part of it arrows
    // reach: the window buttons are the pointer's, one slip away from closing the window.
    const auto among = [&](bool titleBar) {
        QList<QRectF> rects;
        rects.reserve(candidates.size());
        for (const Candidate &c : candidates)
            rects.append(c.inTitleBar == titleBar && !c.windowButton ? c.rect : QRectF());
        return nearest(from, rects, direction);
    };
    if (fromTitleBar) {
        if (direction == Direction::Down)
            return among(false);
        return direction == Direction::Up ? -1 : among(true);
    }
    const int inContent = among(false);
    if (inContent >= 0 || direction != Direction::Up || !titleBarReachable)
        return inContent;
    return among(true);
}

bool inTitleBar(const QQuickItem *item)
{
    // The bar is recognised by a TitleBar object that is a direct child of the item or of an
    // ancestor. Everything below such a parent counts as title bar, so declaring the object
    // directly in a screen's root would turn the whole screen into one.
    for (const QQuickItem *a = item; a; a = a->parentItem()) {
        if (a->findChild<TitleBar *>(QString(), Qt::FindDirectChildrenOnly))
            return true;
    }
    return false;
}

bool isWindowButton(const QQuickItem *item)
{
    for (const QQuickItem *a = item; a; a = a->parentItem()) {
        if (a->objectName() == QLatin1String("windowButtons"))
            return true;
    }
    return false;
}

bool isControl(const QQuickItem *item)
{
    return item->activeFocusOnTab() || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

QList<QQuickItem *> controls(QQuickItem *scope)
{
    QList<QQuickItem *> items;
    if (scope)
        collect(scope, items);
    return items;
}

bool isShown(const QQuickItem *item, const QQuickItem *scope)
{
    if (!item->isVisible() || !item->isEnabled() || item->width() <= 0 || item->height() <= 0)
        return false;
    // isVisible() and isEnabled() already take the parents into account, but opacity() is the
    // item's own value, so it is checked up to and including `scope`.
    for (const QQuickItem *a = item; a; a = a->parentItem()) {
        if (a->opacity() <= 0)
            return false;
        if (a == scope)
            break;
    }
    return reachable(item, nullptr, scope);
}

bool move(QQuickItem *scope, Direction direction, bool titleBarReachable)
{
    if (!scope || !scope->window())
        return false;
    QQuickItem *current = scope->window()->activeFocusItem();
    QList<QQuickItem *> items = controls(scope);
    if (items.isEmpty())
        return false;
    const bool inside = current && (current == scope || scope->isAncestorOf(current));
    // Also taken when the focus is on the scope itself or on an item no longer listed, such as a
    // disabled one; the direction plays no part then.
    if (!inside || !items.contains(current)) {
        // Nothing inside has focus yet: the first control of the content takes it.
        auto first = std::find_if(items.cbegin(), items.cend(), [](QQuickItem *i) { return !inTitleBar(i); });
        (first != items.cend() ? *first : items.first())->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }
    QList<Candidate> candidates;
    candidates.reserve(items.size());
    for (QQuickItem *item : items) {
        const bool skip = item == current || !reachable(item, current, scope);
        candidates.append({skip ? QRectF() : sceneRect(item), inTitleBar(item), isWindowButton(item)});
    }
    const int index = target(sceneRect(current), inTitleBar(current), candidates, direction, titleBarReachable);
    if (index < 0)
        return false;
    items[index]->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

} // namespace FocusNavigation
