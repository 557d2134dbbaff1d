/*
 * Turns key and button events into actions for the ActionTarget, keeping one record per press from
 * down to up. The record fixes the action and its receiver at the moment of the press, so a later
 * repeat or release acts only while that receiver is still current. Keyboard events come in
 * through eventFilter and measure a hold by their timestamps where they have them, while named
 * buttons are timed by m_buttonTimer. Both end in dispatch, which holds the fallbacks between
 * Menu, SelectHeld and Select.
 */
#include "input/InputLayer.h"

#include "input/ActionTarget.h"

#include <QDateTime>
#include <QKeyEvent>

InputLayer::InputLayer(std::unique_ptr<ActionTarget> target, QObject *parent)
    : QObject(parent), m_target(std::move(target)), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_pendingRelease.setSingleShot(true);
    m_pendingRelease.setInterval(pairWaitMs);
    connect(&m_pendingRelease, &QTimer::timeout, this, [this] { endPress(m_pendingKey); });
    connect(&m_buttonTimer, &QTimer::timeout, this, &InputLayer::buttonTick);
}

InputLayer::~InputLayer() = default;

quint64 InputLayer::keyId(int qtKey, quint32 keysym)
{
    const bool named = qtKey != 0 && qtKey != Qt::Key_unknown;
    // Bit 32 marks ids made from a keysym, so they can't meet those of named keys: keysym 0x41
    // gives 0x100000041, while Qt key 0x41 stays 0x41.
    return named ? quint64(quint32(qtKey)) : (quint64(1) << 32) | keysym;
}

void InputLayer::dispatch(Action action)
{
    if (m_target->deliver(action))
        return;
    // Nothing may be reachable only by a long press, and a hold nobody takes is a press.
    if (action == InputAction::Menu)
        m_target->deliver(InputAction::SelectHeld);
    else if (action == InputAction::SelectHeld)
        m_target->deliver(InputAction::Select);
}

bool InputLayer::keyPress(int qtKey, quint32 keysym, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestampMs)
{
    const quint64 id = keyId(qtKey, keysym);
    // A release at 1000 and a press of the same key at 1002 count as one pair, at 1003 as two
    // events. The subtraction is unsigned, so a press stamped before the release gives a huge
    // difference and doesn't match.
    if (m_pendingRelease.isActive() && id == m_pendingKey && timestampMs != 0 && timestampMs - m_pendingAt <= 2) {
        m_pendingRelease.stop(); // the other half of a repeat pair: the hold goes on
        autoRepeat = true;
    }
    // A release still waiting here has no pair, so its press ends first. If it was this very key,
    // the lookup below finds nothing and starts a new press.
    settlePendingRelease();
    auto it = m_down.find(id);
    if (it == m_down.end()) {
        if (m_target->focusInPopup())
            return false; // nor is its release ours: it never enters m_down
        const Action action = KeyActionTable::actionFor(qtKey, keysym, modifiers, m_target->situation());
        if (action == InputAction::None)
            return false;
        const bool onRelease = action == InputAction::Select || m_target->actsOnRelease();
        // Stored before the action runs, so if it brings another screen to the top, repeats of
        // this key find a different receiver and are swallowed.
        m_down.insert(id, Press{action, m_target->receiver(), onRelease, m_clock(), timestampMs});
        if (onRelease)
            m_target->pressStarted(action);
        else
            dispatch(action);
        return true;
    }
    Press &press = *it;
    if (!autoRepeat || press.held || press.receiver != m_target->receiver())
        return true;
    if (press.action == InputAction::Select) {
        // Event times count only when both are known and in order; otherwise the layer's clock
        // decides. Down at 2000, a repeat at 2499 does nothing yet and one at 2500 goes out as
        // SelectHeld.
        const bool eventClock = press.eventDownAt != 0 && timestampMs >= press.eventDownAt;
        const qint64 held = eventClock ? qint64(timestampMs - press.eventDownAt) : m_clock() - press.downAt;
        if (held >= longPressMs) {
            // Set before dispatch, because handling may lead to reset(), which would leave this
            // reference invalid.
            press.held = true;
            dispatch(InputAction::SelectHeld);
        }
    } else if (!press.onRelease) {
        dispatch(press.action); // a held arrow keeps moving
    }
    return true;
}

bool InputLayer::keyRelease(int qtKey, quint32 keysym, bool autoRepeat, quint64 timestampMs)
{
    const quint64 id = keyId(qtKey, keysym);
    if (!m_down.contains(id))
        return false;
    if (autoRepeat)
        return true; // the release half of an X11 repeat pair
    settlePendingRelease(); // may end another press: look this one up afterwards
    const auto it = m_down.constFind(id);
    if (it == m_down.cend())
        return true;
    // Late in a hold a repeat pair may come unflagged: wait briefly for its press. A tap
    // (or an event without a time) ends at once.
    if (timestampMs != 0 && it->eventDownAt != 0 && timestampMs >= it->eventDownAt + holdingMs) {
        // Down at 2000, a release at 2149 ends the press at once, while one at 2150 gets here and
        // waits.
        m_pendingKey = id;
        m_pendingAt = timestampMs;
        m_pendingRelease.start();
        return true;
    }
    endPress(id);
    return true;
}

void InputLayer::settlePendingRelease()
{
    if (!m_pendingRelease.isActive())
        return;
    m_pendingRelease.stop();
    endPress(m_pendingKey);
}

void InputLayer::endPress(quint64 id)
{
    const auto it = m_down.constFind(id);
    if (it == m_down.cend())
        return;
    const Press press = *it;
    // Removed before dispatch, so a handler that comes back into the layer finds this press
    // already over.
    m_down.erase(it);
    // The Escape that closed a dialog must not also leave the screen beneath.
    if (press.held || !press.onRelease || press.receiver != m_target->receiver())
        return;
    dispatch(press.action);
}

void InputLayer::reset()
{
    // The forgotten presses dispatch nothing, and their late releases pass through to Qt. Held
    // remote buttons in m_buttons are kept.
    m_pendingRelease.stop();
    m_down.clear();
}

bool InputLayer::repeatsWhileHeld(Action action)
{
    return action == InputAction::Up || action == InputAction::Down || action == InputAction::Left
        || action == InputAction::Right || action == InputAction::ChannelUp || action == InputAction::ChannelDown;
}

bool InputLayer::buttonPress(QByteArrayView name)
{
    const Action action = KeyActionTable::actionForButton(name);
    if (action == InputAction::None)
        return false;
    Q_EMIT remoteButtonPressed();
    const QByteArray key = name.toByteArray();
    if (m_buttons.contains(key))
        return true; // a second press without a release in between: the hold goes on
    const bool onRelease = action == InputAction::Select || m_target->actsOnRelease();
    m_buttons.insert(key, ButtonPress{action, m_target->receiver(), onRelease});
    m_heldButton = key;
    // Select uses the timer once, for the long press; a repeating action keeps it running, with
    // steps at about 0, 500, 625 and 750 ms. Any other button stops it, which also ends the repeat
    // of a button pressed earlier.
    if (action == InputAction::Select || (repeatsWhileHeld(action) && !onRelease)) {
        m_buttonTimer.setSingleShot(action == InputAction::Select);
        m_buttonTimer.start(action == InputAction::Select ? int(longPressMs) : buttonRepeatDelayMs);
    } else {
        m_buttonTimer.stop();
    }
    if (onRelease)
        m_target->pressStarted(action);
    else
        dispatch(action);
    return true;
}

void InputLayer::buttonTick()
{
    const auto it = m_buttons.find(m_heldButton);
    // A changed receiver ends the hold, so a held arrow doesn't go on moving in a screen that came
    // up meanwhile.
    if (it == m_buttons.end() || it->receiver != m_target->receiver()) {
        m_buttonTimer.stop();
        return;
    }
    if (it->action == InputAction::Select) {
        it->held = true;
        dispatch(InputAction::SelectHeld);
        return;
    }
    m_buttonTimer.setInterval(buttonRepeatMs);
    dispatch(it->action);
}

void InputLayer::buttonRelease(QByteArrayView name)
{
    const auto it = m_buttons.constFind(name.toByteArray());
    if (it == m_buttons.cend())
        return;
    const ButtonPress press = *it;
    m_buttons.erase(it);
    // Releasing an older button leaves the timer of the latest one running.
    if (m_heldButton == name) {
        m_heldButton.clear();
        m_buttonTimer.stop();
    }
    if (press.held || !press.onRelease || press.receiver != m_target->receiver())
        return;
    dispatch(press.action);
}

bool InputLayer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // True keeps the event from Qt; false lets it go on towards the focused item.
        return keyPress(key->key(), key->nativeVirtualKey(), key->modifiers(), key->isAutoRepeat(), key->timestamp());
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        return keyRelease(key->key(), key->nativeVirtualKey(), key->isAutoRepeat(), key->timestamp());
    }
    case QEvent::FocusOut:
        reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
