#include "components/FocusKeyboardListener.h"

FocusKeyboardListener::FocusKeyboardListener(QQuickItem *parent)
    : QQuickItem(parent)
{
    // A scope that never takes focus itself but sees the actions of the control inside it.
    setFlag(ItemIsFocusScope, true);
}

bool FocusKeyboardListener::handleAction(Action action)
{
    // Without a long-press handler a hold is not accepted and becomes a press further on.
    const bool held = action == InputAction::SelectHeld;
    ActionEvent event(held ? InputAction::Select : action);
    if (held)
        Q_EMIT keyLongPressed(&event);
    else
        Q_EMIT keyPressed(&event);
    return event.accepted();
}
