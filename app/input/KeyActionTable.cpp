/*
 * Translates a physical key into the action it stands for in the present situation. A single table
 * holds the bindings, and actionFor() searches it from the top, then lets a text field or a player
 * screen change the outcome of the row it found. A result of None tells InputLayer to leave the
 * key to Qt.
 */
#include "input/KeyActionTable.h"

namespace KeyActionTable {

namespace {
// X keysyms of remote buttons Qt does not name.
constexpr quint32 kXF86Select = 0x1008FFA0;   // KEY_SELECT
// The kernel code is added to 0x10081000: KEY_OK is 0x160, which gives 0x10081160. The channel and
// Last keysyms below follow the same pattern.
constexpr quint32 kXF86Ok = 0x10081160;       // KEY_OK (keysym from the kernel code)
constexpr quint32 kXF86ChannelUp = 0x10081192;
constexpr quint32 kXF86ChannelDown = 0x10081193;
constexpr quint32 kXF86MenuKB = 0x1008FF65;
constexpr quint32 kXF86Last = 0x10081195; // KEY_LAST, a remote's Recall / Last channel
} // namespace

const QList<Binding> &bindings()
{
    // Each row gives the Qt key, the keysym, the action, the action on a player screen, and
    // whether the key is left alone in a text field. A row with 0 as its Qt key is matched by
    // keysym instead. The table is built once, at the first call.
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

// The first matching row decides. Space, for example, gives None in a text field, so it can be
// typed, PlayPause on a player screen, and Select elsewhere.
Action actionFor(int qtKey, quint32 keysym, Qt::KeyboardModifiers modifiers, Situation situation)
{
    // Shortcuts belong to whoever defines them; Shift and the keypad flag do not change a key.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return InputAction::None;
    for (const Binding &b : bindings()) {
        // A row with a Qt key ignores the keysym. An event without a keysym carries 0 and must not
        // match a keysym row.
        const bool matches = b.qtKey ? b.qtKey == qtKey : (keysym != 0 && b.keysym == keysym);
        if (!matches)
            continue;
        // Tested before the player's action, so typing wins when a text field has the focus on a
        // player screen. Returning here ends the search, so no later row can claim the key.
        if (b.outsideText && situation.inTextField)
            return InputAction::None;
        // None in this field means the player has no action of its own: Left stays Left there.
        if (situation.playerKeys && b.inPlayer != InputAction::None)
            return b.inPlayer;
        return b.action;
    }
    return InputAction::None;
}

} // namespace KeyActionTable
