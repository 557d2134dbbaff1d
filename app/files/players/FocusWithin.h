#pragma once
#include "input/InputAction.h"

class QQuickItem;

// Arrows for a player whose controls must keep them: the focus moves among the focusable
// items inside scope only, never out to the title bar and its window buttons.
namespace FocusWithin {
// True when action is an arrow (it is then used up, whether the focus could move or not).
bool arrow(QQuickItem *scope, Action action);
} // namespace FocusWithin
