#include "components/FocusNavigation.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <limits>

namespace FocusNavigation {

namespace {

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
    if (d == Direction::Left || d == Direction::Right)
        return to.top() < from.bottom() && to.bottom() > from.top();
    return to.left() < from.right() && to.right() > from.left();
}

double distance(const QRectF &from, const QRectF &to, Direction d)
{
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

void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    // A key pressed as a screen opens comes before the frame that lays out its positioners.
    item->ensurePolished();
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled() || child->opacity() <= 0)
            continue;
        if (child->activeFocusOnTab() && child->width() > 0 && child->height() > 0)
            out.append(child);
        collect(child, out);
    }
}

} // namespace

int nearest(const QRectF &from, const QList<QRectF> &candidates, Direction direction)
{
    int best = -1;
    bool bestInProjection = false;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < candidates.size(); ++i) {
        const QRectF &to = candidates[i];
        if (to.isNull())
            continue;
        if (!liesInDirection(from, to, direction))
            continue;
        const bool inProjection = overlapsProjection(from, to, direction);
        const double dist = distance(from, to, direction);
        if ((inProjection && !bestInProjection) || (inProjection == bestInProjection && dist < bestDistance)) {
            best = i;
            bestInProjection = inProjection;
            bestDistance = dist;
        }
    }
    return best;
}

bool move(QQuickItem *scope, Direction direction)
{
    if (!scope || !scope->window())
        return false;
    QQuickItem *current = scope->window()->activeFocusItem();
    QList<QQuickItem *> items;
    collect(scope, items);
    if (items.isEmpty())
        return false;
    const bool inside = current && (current == scope || scope->isAncestorOf(current));
    if (!inside || !items.contains(current)) {
        // Nothing inside has focus yet: the first control in reading order takes it.
        items.first()->forceActiveFocus(Qt::TabFocusReason);
        return true;
    }
    const QRectF from = current->mapRectToScene(QRectF(0, 0, current->width(), current->height()));
    QList<QRectF> rects;
    for (QQuickItem *item : items)
        rects.append(item == current ? QRectF() : item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    const int index = nearest(from, rects, direction);
    if (index < 0 || items[index] == current)
        return false;
    items[index]->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

} // namespace FocusNavigation
