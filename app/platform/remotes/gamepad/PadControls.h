#pragma once
#include <QByteArray>
#include <QList>

// One pad's controls as named buttons (KeyActionTable::buttonBindings): its buttons as they
// are, its left stick as arrows and its triggers as buttons. A stick or a trigger is pressed
// when it passes a threshold and released only when it comes back well inside it, so a
// trembling hand or a worn stick neither chatters nor stops a held arrow's repeat.
class PadControls
{
public:
    struct Change
    {
        QByteArray name;
        bool pressed;
        bool operator==(const Change &) const = default;
    };

    // SDL_GameControllerButton / SDL_GameControllerAxis values, as SDL reports them.
    QList<Change> button(int button, bool down);
    QList<Change> axis(int axis, int value);
    QList<Change> releaseAll(); // the pad went away with these held

    static constexpr int stickPress = 16000;   // of 32767: half-way out
    static constexpr int stickRelease = 10000; // back near the centre
    static constexpr int triggerPress = 16000;
    static constexpr int triggerRelease = 8000;

private:
    QList<Change> set(const QByteArray &name, bool pressed);
    QList<Change> updateStick();
    QList<Change> updateTrigger(const char *name, int value);

    QList<QByteArray> m_held;
    int m_x = 0;
    int m_y = 0;
    QByteArray m_stick; // the arrow the stick holds, if any
};
