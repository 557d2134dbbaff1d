/*
 * Turns key presses and remote button names into the program's actions by looking them up in two
 * fixed tables. Keys go through actionFor(), which takes modifiers, text editing and players into
 * account. Named buttons go through actionForButton(), where the name alone decides. Both scan
 * from the top and stop at the first matching row, and both answer None when nothing matches. The
 * only state is the two tables, each built on first use and constant afterwards.
 */
#include "input/KeyActionTable.h"

namespace KeyActionTable {

namespace {
// X keysyms of remote buttons Qt does not name.
constexpr quint32 kXF86Select = 0x1008FFA0;   // KEY_SELECT
constexpr quint32 kXF86Ok = 0x10081160;       // KEY_OK (keysym from the kernel code)
constexpr quint32 kXF86ChannelUp = 0x10081192;
constexpr quint32 kXF86ChannelDown = 0x10081193;
constexpr quint32 kXF86MenuKB = 0x1008FF65;
constexpr quint32 kXF86Last = 0x10081195; // KEY_LAST, a remote's Recall / Last channel
} // namespace

// The table is a function-local static, so it is built once, on the first call, and the returned
// reference stays good while the program runs. Callers can loop over it without copying it.
const QList<Binding> &bindings()
{
    // Each row gives the Qt key, keysym, action, action in a player, and whether a text field
    // keeps the key. The values are positional, so a row that sets only the last one must still
    // write InputAction::None for the player. A row uses either a Qt key or a keysym; the unused
    // one is 0. Space uses all the columns: Select normally, PlayPause in a player, and no action
    // while text is being edited.
    static const QList<Binding> table = {
        {Qt::Key_Up, 0, InputAction::Up},
        {Qt::Key_Down, 0, InputAction::Down},
        {Qt::Key_Left, 0, InputAction::Left, InputAction::None, true},
        {Qt::Key_Right, 0, InputAction::Right, InputAction::None, true},
        {Qt::Key_Return, 0, InputAction::Select},
        {Qt::Key_Enter, 0, InputAction::Select},
        {Qt::Key_Select, 0, InputAction::Select},
        {0, kXF86Select, InputAction::Select},
        {0, kXF86Ok, InputAction::Select},
        {Qt::Key_Space, 0, InputAction::Select, InputAction::PlayPause, true},
        {Qt::Key_Escape, 0, InputAction::Back},
        {Qt::Key_Back, 0, InputAction::Back},
        {Qt::Key_Backspace, 0, InputAction::Back, InputAction::None, true},
        {Qt::Key_Menu, 0, InputAction::Menu},
        {0, kXF86MenuKB, InputAction::Menu},
        {Qt::Key_F11, 0, InputAction::FullScreen},
        {Qt::Key_PageUp, 0, InputAction::ChannelUp},
        {Qt::Key_PageDown, 0, InputAction::ChannelDown},
        {Qt::Key_ChannelUp, 0, InputAction::ChannelUp},
        {Qt::Key_ChannelDown, 0, InputAction::ChannelDown},
        {0, kXF86ChannelUp, InputAction::ChannelUp},
        {0, kXF86ChannelDown, InputAction::ChannelDown},
        {Qt::Key_MediaTogglePlayPause, 0, InputAction::PlayPause},
        {Qt::Key_MediaPlay, 0, InputAction::PlayPause},
        {Qt::Key_MediaPause, 0, InputAction::PlayPause},
        {Qt::Key_Play, 0, InputAction::PlayPause},
        {Qt::Key_MediaStop, 0, InputAction::Stop},
        {Qt::Key_MediaNext, 0, InputAction::Next},
        {Qt::Key_MediaPrevious, 0, InputAction::Previous},
        {Qt::Key_AudioRewind, 0, InputAction::SeekBackward},
        {Qt::Key_AudioForward, 0, InputAction::SeekForward},
        {Qt::Key_Subtitle, 0, InputAction::Subtitles},
        {Qt::Key_0, 0, InputAction::Digit0, InputAction::None, true},
        {Qt::Key_1, 0, InputAction::Digit1, InputAction::None, true},
        {Qt::Key_2, 0, InputAction::Digit2, InputAction::None, true},
        {Qt::Key_3, 0, InputAction::Digit3, InputAction::None, true},
        {Qt::Key_4, 0, InputAction::Digit4, InputAction::None, true},
        {Qt::Key_5, 0, InputAction::Digit5, InputAction::None, true},
        {Qt::Key_6, 0, InputAction::Digit6, InputAction::None, true},
        {Qt::Key_7, 0, InputAction::Digit7, InputAction::None, true},
        {Qt::Key_8, 0, InputAction::Digit8, InputAction::None, true},
        {Qt::Key_9, 0, InputAction::Digit9, InputAction::None, true},
        {0, kXF86Last, InputAction::Recall},
    };
    return table;
}

// Several names may share an action, but a name should appear once, because the lookup stops at
// the first row that has it. The names are string literals, so the pointers kept in the rows never
// dangle.
const QList<ButtonBinding> &buttonBindings()
{
    // Remotes name the same button differently; every name a receiver or an adapter may
    // report for it means one action. Colour buttons have no fixed meaning on a TV: these
    // follow what IPTV remotes print on them most often.
    static const QList<ButtonBinding> table = {
        {"KEY_UP", InputAction::Up},
        {"KEY_DOWN", InputAction::Down},
        {"KEY_LEFT", InputAction::Left},
        {"KEY_RIGHT", InputAction::Right},
        {"KEY_OK", InputAction::Select},
        {"KEY_ENTER", InputAction::Select},
        {"KEY_KPENTER", InputAction::Select},
        {"KEY_SELECT", InputAction::Select},
        {"KEY_BACK", InputAction::Back},
        {"KEY_EXIT", InputAction::Back},
        {"KEY_ESC", InputAction::Back},
        {"KEY_MENU", InputAction::Menu},
        {"KEY_CONTEXT_MENU", InputAction::Menu},
        {"KEY_INFO", InputAction::Menu},
        {"KEY_OPTION", InputAction::Menu},
        {"KEY_CHANNELUP", InputAction::ChannelUp},
        {"KEY_CHANNELDOWN", InputAction::ChannelDown},
        {"KEY_PAGEUP", InputAction::ChannelUp},
        {"KEY_PAGEDOWN", InputAction::ChannelDown},
        {"KEY_PLAY", InputAction::PlayPause},
        {"KEY_PAUSE", InputAction::PlayPause},
        {"KEY_PLAYPAUSE", InputAction::PlayPause},
        {"KEY_STOP", InputAction::Stop},
        {"KEY_NEXT", InputAction::Next},
        {"KEY_NEXTSONG", InputAction::Next},
        {"KEY_PREVIOUS", InputAction::Previous},
        {"KEY_PREVIOUSSONG", InputAction::Previous},
        {"KEY_FASTFORWARD", InputAction::SeekForward},
        {"KEY_FORWARD", InputAction::SeekForward},
        {"KEY_REWIND", InputAction::SeekBackward},
        {"KEY_SUBTITLE", InputAction::Subtitles},
        {"KEY_LAST", InputAction::Recall},
        {"KEY_FULLSCREEN", InputAction::FullScreen},
        {"KEY_ZOOM", InputAction::FullScreen},
        {"KEY_RED", InputAction::Menu},
        {"KEY_GREEN", InputAction::Subtitles},
        {"KEY_YELLOW", InputAction::Recall},
        {"KEY_BLUE", InputAction::FullScreen},
        {"KEY_0", InputAction::Digit0},
        {"KEY_1", InputAction::Digit1},
        {"KEY_2", InputAction::Digit2},
        {"KEY_3", InputAction::Digit3},
        {"KEY_4", InputAction::Digit4},
        {"KEY_5", InputAction::Digit5},
        {"KEY_6", InputAction::Digit6},
        {"KEY_7", InputAction::Digit7},
        {"KEY_8", InputAction::Digit8},
        {"KEY_9", InputAction::Digit9},
        {"KEY_NUMERIC_0", InputAction::Digit0},
        {"KEY_NUMERIC_1", InputAction::Digit1},
        {"KEY_NUMERIC_2", InputAction::Digit2},
        {"KEY_NUMERIC_3", InputAction::Digit3},
        {"KEY_NUMERIC_4", InputAction::Digit4},
        {"KEY_NUMERIC_5", InputAction::Digit5},
        {"KEY_NUMERIC_6", InputAction::Digit6},
        {"KEY_NUMERIC_7", InputAction::Digit7},
        {"KEY_NUMERIC_8", InputAction::Digit8},
        {"KEY_NUMERIC_9", InputAction::Digit9},
        // Game pads, by the kernel's names of the places on an Xbox pad: south is A, which
        // accepts, east is B, which goes back. A pad of another layout reports the button
        // labelled A as south (on a Nintendo pad the right one), as its owner expects.
        {"BTN_DPAD_UP", InputAction::Up},
        {"BTN_DPAD_DOWN", InputAction::Down},
        {"BTN_DPAD_LEFT", InputAction::Left},
        {"BTN_DPAD_RIGHT", InputAction::Right},
        {"BTN_SOUTH", InputAction::Select},
        {"BTN_EAST", InputAction::Back},
        {"BTN_START", InputAction::Menu},
        {"BTN_WEST", InputAction::PlayPause},
        {"BTN_NORTH", InputAction::Subtitles},
        {"BTN_TL", InputAction::ChannelUp},
        {"BTN_TR", InputAction::ChannelDown},
        {"BTN_TL2", InputAction::SeekBackward},
        {"BTN_TR2", InputAction::SeekForward},
    };
    return table;
}

// Unlike actionFor(), this takes no situation: BTN_SOUTH is Select and KEY_5 is Digit5 even while
// a text field has the focus. A caller that needs a distinction there must make it itself.
Action actionForButton(QByteArrayView name)
{
    for (const ButtonBinding &b : buttonBindings()) {
        // The view measures the literal up to its terminating null, and the comparison covers
        // length and bytes. Case therefore matters and a prefix is not enough: "KEY_NUMERIC_1"
        // does not match "KEY_1", nor does "key_ok" match "KEY_OK".
        if (name == QByteArrayView(b.name))
            return b.action;
    }
    // An empty name ends here as well, since no row has one.
    return InputAction::None;
}

// The checks run from the broadest to the narrowest: shortcut modifiers reject the key outright,
// then a row is found, then a text field may keep the key, then a player may change its meaning.
// Ctrl with Left is None everywhere, while Shift with Page Up is still ChannelUp.
Action actionFor(int qtKey, quint32 keysym, Qt::KeyboardModifiers modifiers, Situation situation)
{
    // Shortcuts belong to whoever defines them; Shift and the keypad flag do not change a key.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return InputAction::None;
    // The first matching row settles the result, so a second row for the same key further down
    // would never be reached.
    for (const Binding &b : bindings()) {
        // A row with a Qt key ignores the keysym. Only a row whose Qt key is 0 compares keysyms,
        // so kXF86Ok gives Select whatever qtKey holds, unless an earlier row already matched that
        // qtKey. The test against 0 keeps an event without a keysym from matching a row that left
        // both codes at 0.
        const bool matches = b.qtKey ? b.qtKey == qtKey : (keysym != 0 && b.keysym == keysym);
        if (!matches)
            continue;
        // This comes before the player check, so Space typed into a field within a player stays a
        // space instead of becoming PlayPause. It returns rather than moving on, so no later row
        // can claim the key. Up and Down are not marked and still leave the field.
        if (b.outsideText && situation.inTextField)
            return InputAction::None;
        // None in the player column means the key has no special meaning there, not that it is
        // dead: Left in a player falls through to the ordinary Left below.
        if (situation.playerKeys && b.inPlayer != InputAction::None)
            return b.inPlayer;
        return b.action;
    }
    // Keys without a row, such as letters and Tab, end here.
    return InputAction::None;
}

} // namespace KeyActionTable
