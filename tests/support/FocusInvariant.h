#pragma once
#include <QPointF>
#include <QString>

class Navigator;
class QQuickItem;
class QQuickWindow;

// What a user three metres away must always have: one control in focus on the top screen,
// drawn where they can see it. `violation` says what is wrong, or is empty.
namespace FocusInvariant {
QString violation(QQuickWindow *window, Navigator *navigator);
// The item drawn over `except` at a point of the window (its own children are part of it),
// not counting what paints no pixels there; null when nothing is.
QQuickItem *drawnOver(QQuickWindow *window, QPointF point, const QQuickItem *except);
QString describe(const QQuickItem *item); // objectName or class, for messages
bool inTitleBar(const QQuickItem *item);
// True when the view shows a control outside its title bar.
bool hasContentControl(const QQuickItem *view);
} // namespace FocusInvariant
