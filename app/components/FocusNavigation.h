#pragma once
#include <QList>
#include <QRectF>

class QQuickItem;

// Directional focus movement shared by every screen: arrows the screen did not handle
// move focus to the nearest focusable visible item in that direction.
namespace FocusNavigation {
enum class Direction { Left, Right, Up, Down };

// Index of the best candidate, -1 if none: the nearest one overlapping the pressed
// direction's projection of `from`, else the nearest one lying in that direction.
int nearest(const QRectF &from, const QList<QRectF> &candidates, Direction direction);

// Moves the window's active focus inside `scope` (a screen's view); true if it moved.
bool move(QQuickItem *scope, Direction direction);
} // namespace FocusNavigation
