#pragma once
#include "input/InputAction.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class ActionTarget;
class QKeyEvent;

// Sits at the window's edge and turns physical keys into actions. A key that maps to Select
// acts on release, or as SelectHeld once at the first repeat 500 ms into a hold; X11 reports
// a hold as release/press pairs flagged auto-repeat, which are folded here. Keys that map to
// no action pass through to Qt untouched.
class InputLayer : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 longPressMs = 500;

    explicit InputLayer(std::unique_ptr<ActionTarget> target, QObject *parent = nullptr);
    ~InputLayer() override;

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // True when the key was taken by the layer.
    // timestampMs: when the key event happened (the window system's clock), 0 when unknown;
    // a hold is measured on it, so a busy UI thread cannot turn a hold into a press.
    bool keyPress(int qtKey, quint32 keysym, Qt::KeyboardModifiers modifiers, bool autoRepeat, quint64 timestampMs = 0);
    bool keyRelease(int qtKey, quint32 keysym, bool autoRepeat, quint64 timestampMs = 0);
    void reset(); // the window lost the keyboard: no release will come

    // A named button of a remote that is not a keyboard (see KeyActionTable::buttonBindings).
    // Such sources send a press and a release and nothing between, so the layer times the
    // hold itself: Select held 500 ms is the long press, a held arrow or channel key repeats.
    // A source that never sends a release gets no long press. True when the name is an action.
    bool buttonPress(QByteArrayView name);
    void buttonRelease(QByteArrayView name);
    static constexpr int buttonRepeatDelayMs = 500;
    static constexpr int buttonRepeatMs = 125;
    // Arrows and channel keys step on while held; every other action happens once a press.
    static bool repeatsWhileHeld(Action action);

Q_SIGNALS:
    // A remote button was pressed: a minimised window comes back for it.
    void remoteButtonPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press
    {
        Action action;
        const void *receiver;
        bool onRelease;
        qint64 downAt;     // on the layer's clock
        quint64 eventDownAt; // on the events' clock; 0 when unknown
        bool held = false; // SelectHeld went out; the rest of this press is swallowed
    };
    static quint64 keyId(int qtKey, quint32 keysym);
    void dispatch(Action action);
    void endPress(quint64 id); // its key was really released
    void settlePendingRelease(); // a release still waiting for its pair's press was real

    // X11 sends a held key as release/press pairs with one timestamp; Qt flags them as
    // repeats only when the press is already queued. A release late in a hold waits this
    // long for its press before it counts.
    static constexpr int pairWaitMs = 30;
    static constexpr qint64 holdingMs = 150;

    void buttonTick(); // the held button's repeat or long press

    struct ButtonPress
    {
        Action action;
        const void *receiver;
        bool onRelease;
        bool held = false;
    };

    std::unique_ptr<ActionTarget> m_target;
    QHash<QByteArray, ButtonPress> m_buttons;
    QByteArray m_heldButton; // the latest pressed; only it repeats
    QTimer m_buttonTimer;
    Clock m_clock;
    QHash<quint64, Press> m_down;
    quint64 m_pendingKey = 0;
    quint64 m_pendingAt = 0;
    QTimer m_pendingRelease;
};
