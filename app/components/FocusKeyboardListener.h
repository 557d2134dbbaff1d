#pragma once
#include "input/InputAction.h"

#include <QJSValue>
#include <QQuickItem>

#include <functional>
#include <optional>

// Wraps a cell: actions reaching the focused control inside it go to onKeyPressed first,
// a held Select (or the Menu key) to onKeyLongPressed. The handlers get the action and
// return true for handled; anything else continues to the screen and the frame. The
// timing of presses and holds is the input layer's.
class FocusKeyboardListener : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QJSValue onKeyPressed READ onKeyPressed WRITE setOnKeyPressed NOTIFY handlersChanged)
    Q_PROPERTY(QJSValue onKeyLongPressed READ onKeyLongPressed WRITE setOnKeyLongPressed NOTIFY handlersChanged)
public:
    using Handler = std::function<std::optional<bool>(Action action)>; // nullopt: handler gave nothing

    explicit FocusKeyboardListener(QQuickItem *parent = nullptr);

    bool handleAction(Action action);

    void setPressedHandler(Handler handler) { m_pressed = std::move(handler); }
    void setLongPressedHandler(Handler handler) { m_longPressed = std::move(handler); }

    QJSValue onKeyPressed() const { return m_pressedJs; }
    QJSValue onKeyLongPressed() const { return m_longPressedJs; }
    void setOnKeyPressed(const QJSValue &fn);
    void setOnKeyLongPressed(const QJSValue &fn);

Q_SIGNALS:
    void handlersChanged();

private:
    static std::optional<bool> callJs(const QJSValue &fn, Action action);

    Handler m_pressed;
    Handler m_longPressed;
    QJSValue m_pressedJs;
    QJSValue m_longPressedJs;
};
