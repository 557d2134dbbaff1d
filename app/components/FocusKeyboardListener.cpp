#include "components/FocusKeyboardListener.h"

FocusKeyboardListener::FocusKeyboardListener(QQuickItem *parent)
    : QQuickItem(parent)
{
    // A scope that never takes focus itself but sees the actions of the control inside it.
    setFlag(ItemIsFocusScope, true);
}

bool FocusKeyboardListener::handleAction(Action action)
{
    const bool held = action == InputAction::SelectHeld;
    const Handler &handler = held ? m_longPressed : m_pressed;
    const auto handled = handler ? handler(held ? InputAction::Select : action) : std::nullopt;
    return handled.value_or(false);
}

std::optional<bool> FocusKeyboardListener::callJs(const QJSValue &fn, Action action)
{
    if (!fn.isCallable())
        return std::nullopt;
    const QJSValue result = QJSValue(fn).call({QJSValue(int(action))});
    if (result.isUndefined() || result.isNull() || result.isError())
        return std::nullopt;
    return result.toBool();
}

void FocusKeyboardListener::setOnKeyPressed(const QJSValue &fn)
{
    m_pressedJs = fn;
    m_pressed = [this](Action action) { return callJs(m_pressedJs, action); };
    Q_EMIT handlersChanged();
}

void FocusKeyboardListener::setOnKeyLongPressed(const QJSValue &fn)
{
    m_longPressedJs = fn;
    m_longPressed = fn.isCallable() ? Handler([this](Action action) { return callJs(m_longPressedJs, action); }) : Handler();
    Q_EMIT handlersChanged();
}
