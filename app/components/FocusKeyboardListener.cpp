#include "components/FocusKeyboardListener.h"

#include <QDateTime>
#include <QKeyEvent>

FocusKeyboardListener::FocusKeyboardListener(QQuickItem *parent)
    : QQuickItem(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // A scope that never takes focus itself but sees the keys of the control inside it.
    setFlag(ItemIsFocusScope, true);
}

bool FocusKeyboardListener::isSelectKey(int key)
{
    return key == Qt::Key_Select;
}

FocusKeyboardListener::Result FocusKeyboardListener::keyDown(int key, bool autoRepeat)
{
    if (!isSelectKey(key)) {
        const auto handled = m_pressed ? m_pressed(key) : std::nullopt;
        return handled.value_or(false) ? Result::Handled : Result::Ignored;
    }
    if (!m_selectDownAt) {
        // Repeats after a long press belong to the same hold: they must not start a new
        // press that would fire a second long press half a second later.
        if (autoRepeat && m_longPressFired)
            return Result::Handled;
        m_longPressFired = false;
        m_selectDownAt = m_clock();
        return Result::Handled;
    }
    if (m_clock() - *m_selectDownAt > 499) {
        m_selectDownAt.reset();
        m_longPressFired = true;
        const auto handled = m_longPressed ? m_longPressed(key) : std::nullopt;
        return handled.value_or(false) ? Result::Handled : Result::Ignored;
    }
    return Result::Handled;
}

FocusKeyboardListener::Result FocusKeyboardListener::keyUp(int key)
{
    if (isSelectKey(key))
        m_longPressFired = false;
    if (!m_selectDownAt)
        return Result::Ignored;
    m_selectDownAt.reset();
    const auto handled = m_pressed ? m_pressed(key) : std::nullopt;
    return handled.value_or(false) ? Result::Handled : Result::Ignored;
}

void FocusKeyboardListener::keyPressEvent(QKeyEvent *event)
{
    event->setAccepted(keyDown(event->key(), event->isAutoRepeat()) == Result::Handled);
}

void FocusKeyboardListener::keyReleaseEvent(QKeyEvent *event)
{
    // X11 reports a held key as release/press pairs flagged auto-repeat; only the real
    // release ends a press.
    if (event->isAutoRepeat()) {
        event->setAccepted(m_selectDownAt.has_value() || m_longPressFired);
        return;
    }
    event->setAccepted(keyUp(event->key()) == Result::Handled);
}

std::optional<bool> FocusKeyboardListener::callJs(const QJSValue &fn, int key)
{
    if (!fn.isCallable())
        return std::nullopt;
    const QJSValue result = QJSValue(fn).call({QJSValue(key)});
    if (result.isUndefined() || result.isNull() || result.isError())
        return std::nullopt;
    return result.toBool();
}

void FocusKeyboardListener::setOnKeyPressed(const QJSValue &fn)
{
    m_pressedJs = fn;
    m_pressed = [this](int key) { return callJs(m_pressedJs, key); };
    Q_EMIT handlersChanged();
}

void FocusKeyboardListener::setOnKeyLongPressed(const QJSValue &fn)
{
    m_longPressedJs = fn;
    m_longPressed = fn.isCallable() ? Handler([this](int key) { return callJs(m_longPressedJs, key); }) : Handler();
    Q_EMIT handlersChanged();
}
