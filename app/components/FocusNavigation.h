#pragma once
#include "input/InputAction.h"

#include <QList>
#include <QRectF>

#include <optional>

class QQuickItem;

// Directional focus movement shared by every screen: arrows the screen did not handle
// move focus to the nearest focusable visible item in that direction.
namespace FocusNavigation {
enum class Direction { Left, Right, Up, Down };

// The direction of an arrow action; nullopt for any other action.
std::optional<Direction> directionOf(Action action);
// Where an item is in the window.
QRectF sceneRect(const QQuickItem *item);

// Index of the best candidate, -1 if none: the nearest one overlapping the pressed
// direction's projection of `from`, else the nearest one lying in that direction.
int nearest(const QRectF &from, const QList<QRectF> &candidates, Direction direction);

struct Candidate
{
    QRectF rect;
    bool inTitleBar = false;
    bool windowButton = false; // of the title bar: for the pointer, never an arrow's target
};

// Which candidate the focus moves to, -1 for none. The content keeps the focus: the title
// bar is reached only by Up from the content's topmost row, and not at all when
// `titleBarReachable` is false (a player's bar). From the bar, Down goes to the content
// and Left/Right stay among the bar's own controls. No arrow lands on a window button.
int target(const QRectF &from, bool fromTitleBar, const QList<Candidate> &candidates, Direction direction,
           bool titleBarReachable);

// True for an item of a title bar, and for one of its window buttons.
bool inTitleBar(const QQuickItem *item);
bool isWindowButton(const QQuickItem *item);

// Moves the window's active focus inside `scope` (a screen's view); true if it moved.
bool move(QQuickItem *scope, Direction direction, bool titleBarReachable = true);

// The focusable, visible and enabled items inside `scope`, in reading (tree) order.
QList<QQuickItem *> controls(QQuickItem *scope);
// True when the user can see `item` where it is now: shown, enabled, and not scrolled or
// clipped out of any area around it below `scope`.
bool isShown(const QQuickItem *item, const QQuickItem *scope);
// Items that can hold the focus as a control (a button, a cell, a text field).
bool isControl(const QQuickItem *item);
} // namespace FocusNavigation
