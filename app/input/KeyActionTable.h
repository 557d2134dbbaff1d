#pragma once
#include "input/InputAction.h"

#include <QByteArrayView>
#include <QList>
#include <Qt>

// The one place that says which physical key is which action.
namespace KeyActionTable {

struct Binding
{
    int qtKey;          // 0: matched by keysym only
    quint32 keysym = 0; // X keysym for keys Qt has no code for (remote buttons)
    Action action;
    Action inPlayer = InputAction::None; // what the key means where a player takes it instead
    bool outsideText = false; // a text field keeps the key for editing
};

// Where the key was pressed.
struct Situation
{
    bool inTextField = false;
    bool playerKeys = false; // the top screen is a player that gives Space to Play/Pause
};

const QList<Binding> &bindings();

// A button of a remote that is not a keyboard (a game pad, an IR receiver, the TV's remote
// over HDMI-CEC), named as the kernel names input codes ("KEY_OK", "BTN_SOUTH").
struct ButtonBinding
{
    const char *name;
    Action action;
};

const QList<ButtonBinding> &buttonBindings();

// None for a name no binding has.
Action actionForButton(QByteArrayView name);

// None for keys that are not actions (letters, Tab, shortcuts with Ctrl/Alt/Meta): they go
// to Qt's own handling untouched.
Action actionFor(int qtKey, quint32 keysym, Qt::KeyboardModifiers modifiers, Situation situation);

} // namespace KeyActionTable
