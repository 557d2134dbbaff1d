#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a key means to the screens. Screens, views and the frame handle these, never key codes.
namespace InputAction {
Q_NAMESPACE
QML_ELEMENT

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
    Digit0, // digits follow in order: Digit0 + n is digit n
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Recall, // back to the channel watched before
    Subtitles,    // the next subtitle track, or none
    SeekBackward, // a step back in what plays
    SeekForward,
};
Q_ENUM_NS(Value)

} // namespace InputAction
using Action = InputAction::Value;
