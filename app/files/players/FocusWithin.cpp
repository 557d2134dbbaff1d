#include "files/players/FocusWithin.h"

#include "components/FocusNavigation.h"

namespace FocusWithin {

bool arrow(QQuickItem *scope, Action action)
{
    using FocusNavigation::Direction;
    Direction direction;
    switch (action) {
    case InputAction::Left: direction = Direction::Left; break;
    case InputAction::Right: direction = Direction::Right; break;
    case InputAction::Up: direction = Direction::Up; break;
    case InputAction::Down: direction = Direction::Down; break;
    default: return false;
    }
    if (scope)
        FocusNavigation::move(scope, direction);
    return true;
}

} // namespace FocusWithin
