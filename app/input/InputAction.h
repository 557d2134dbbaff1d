#pragma once
#include <QObject>

// What a key means to the screens. Screens, views and the frame handle these, never key codes.
class InputAction
{
    Q_GADGET
public:
    enum Value {
        None,
        Up,
        Down,
        Left,
        Right,
        Select,     // a short press: acts on release
        SelectHeld, // the long press, once, 500 ms into a hold
        Back,
        Menu,       // opens what a held Select opens
        PlayPause,
        Stop,
        Next,
        Previous,
        ChannelUp,
        ChannelDown,
        FullScreen,
    };
    Q_ENUM(Value)

    static bool isDirection(Value action) { return action >= Up && action <= Right; }
};
using Action = InputAction::Value;
