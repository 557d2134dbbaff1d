/*
 * Turns an arrow action into a focus move within scope; a null scope still uses the arrow up.
 */
#include "files/players/FocusWithin.h"

#include "components/FocusNavigation.h"

namespace FocusWithin {

bool arrow(QQuickItem *scope, Action action)
{
    const auto direction = FocusNavigation::directionOf(action);
    if (!direction)
        return false;
    if (scope)
        FocusNavigation::move(scope, *direction);
    return true;
}

} // namespace FocusWithin
