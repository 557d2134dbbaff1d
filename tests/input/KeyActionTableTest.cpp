/*
 * Checks how KeyActionTable turns remote, keyboard and gamepad input into actions, in two
 * table-driven tests. A row in the first holds a key code, a native keysym, modifiers and two
 * context flags with the action that actionFor must give; a row in the second pairs a button name
 * with the action from actionForButton. Qt Test calls the _data slot first to build the rows, then
 * runs the slot of the same name once for each row. Nothing is shared between rows, so their order
 * does not matter.
 */
#include "input/KeyActionTable.h"

#include <QtTest>

// Test columns carry their values through the meta-type system, so Action has to be declared to it
// before addColumn and QFETCH use it. The macro must stand outside any class or namespace.
Q_DECLARE_METATYPE(Action)

class KeyActionTableTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys_data()
    {
        // The columns are filled by position, so their order here must match the order in which
        // row() streams its values; QFETCH later finds them by these names.
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inText");
        QTest::addColumn<bool>("player");
        QTest::addColumn<Action>("expected");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        // The parameter types matter: a plain 0 passed for the keysym becomes a quint32 here.
        // Streamed directly it would be an int, and Qt Test stops on a value whose type differs
        // from its column's.
        auto row = [&](const char *name, int key, quint32 keysym, int mods, bool text, bool player, Action a) {
            QTest::newRow(name) << key << keysym << mods << text << player << a;
        };
        row("up", Qt::Key_Up, 0, none, false, false, InputAction::Up);
        // The keypad modifier alone does not stop a key from being an action, unlike Alt in the
        // alt+return row.
        row("keypad down", Qt::Key_Down, 0, keypad, false, false, InputAction::Down);
        row("left", Qt::Key_Left, 0, none, false, false, InputAction::Left);
        row("right", Qt::Key_Right, 0, none, false, false, InputAction::Right);
        row("return", Qt::Key_Return, 0, none, false, false, InputAction::Select);
        row("keypad enter", Qt::Key_Enter, 0, keypad, false, false, InputAction::Select);
        row("select", Qt::Key_Select, 0, none, false, false, InputAction::Select);
        // Qt has no key code for this button, so the keysym has to decide. The next row does the
        // same with key 0 instead of Key_unknown.
        row("remote OK by keysym", Qt::Key_unknown, 0x10081160, none, false, false, InputAction::Select);
        row("remote Select by keysym", 0, 0x1008FFA0, none, false, false, InputAction::Select);
        row("space", Qt::Key_Space, 0, none, false, false, InputAction::Select);
        // Same key as the row above; only the player flag differs, and it turns Select into
        // PlayPause.
        row("space in a player", Qt::Key_Space, 0, none, false, true, InputAction::PlayPause);
        row("escape", Qt::Key_Escape, 0, none, false, false, InputAction::Back);
        row("back", Qt::Key_Back, 0, none, false, false, InputAction::Back);
        row("backspace", Qt::Key_Backspace, 0, none, false, false, InputAction::Back);
        row("menu", Qt::Key_Menu, 0, none, false, false, InputAction::Menu);
        row("f11", Qt::Key_F11, 0, none, false, false, InputAction::FullScreen);
        row("page up", Qt::Key_PageUp, 0, none, false, false, InputAction::ChannelUp);
        row("page down", Qt::Key_PageDown, 0, none, false, false, InputAction::ChannelDown);
        row("channel down", Qt::Key_ChannelDown, 0, none, false, false, InputAction::ChannelDown);
        row("channel up by keysym", Qt::Key_unknown, 0x10081192, none, false, false, InputAction::ChannelUp);
        row("media play", Qt::Key_MediaPlay, 0, none, false, true, InputAction::PlayPause);
        row("media toggle", Qt::Key_MediaTogglePlayPause, 0, none, false, false, InputAction::PlayPause);
        row("media stop", Qt::Key_MediaStop, 0, none, false, false, InputAction::Stop);
        row("media next", Qt::Key_MediaNext, 0, none, false, false, InputAction::Next);
        row("media previous", Qt::Key_MediaPrevious, 0, none, false, false, InputAction::Previous);
        row("rewind", Qt::Key_AudioRewind, 0, none, false, true, InputAction::SeekBackward);
        row("fast forward", Qt::Key_AudioForward, 0, none, false, true, InputAction::SeekForward);
        row("subtitle", Qt::Key_Subtitle, 0, none, false, true, InputAction::Subtitles);
        row("digit", Qt::Key_7, 0, none, false, true, InputAction::Digit7);
        row("keypad digit", Qt::Key_0, 0, keypad, false, true, InputAction::Digit0);
        row("remote Last by keysym", Qt::Key_unknown, 0x10081195, none, false, true, InputAction::Recall);
        // A text field keeps what editing needs; leaving it still works.
        row("digit types in text", Qt::Key_3, 0, none, true, false, InputAction::None);
        row("space types in text", Qt::Key_Space, 0, none, true, false, InputAction::None);
        row("backspace deletes in text", Qt::Key_Backspace, 0, none, true, false, InputAction::None);
        row("left moves the cursor", Qt::Key_Left, 0, none, true, false, InputAction::None);
        row("down leaves the text", Qt::Key_Down, 0, none, true, false, InputAction::Down);
        row("return accepts the text", Qt::Key_Return, 0, none, true, false, InputAction::Select);
        row("escape leaves the text", Qt::Key_Escape, 0, none, true, false, InputAction::Back);
        // Not actions: letters, Tab and shortcuts stay with Qt.
        row("letter", Qt::Key_A, 0, none, false, false, InputAction::None);
        row("tab", Qt::Key_Tab, 0, none, false, false, InputAction::None);
        row("ctrl+left", Qt::Key_Left, 0, Qt::ControlModifier, true, false, InputAction::None);
        // Return without a modifier gives Select both in and out of a text field, so it is Alt
        // that makes this None.
        row("alt+return", Qt::Key_Return, 0, Qt::AltModifier, false, false, InputAction::None);
        row("unknown keysym", Qt::Key_unknown, 0x12345678, none, false, false, InputAction::None);
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(quint32, keysym);
        QFETCH(int, modifiers);
        QFETCH(bool, inText);
        QFETCH(bool, player);
        QFETCH(Action, expected);
        // The modifiers travel as an int and become flags again here. The braces fill the context
        // by position, inText before player; both are bool, so swapping them would still compile.
        const Action got = KeyActionTable::actionFor(key, keysym, Qt::KeyboardModifiers(modifiers), {inText, player});
        // Compared as numbers, so a failure prints two integers to look up in InputAction.
        QCOMPARE(int(got), int(expected));
    }

    // Every name a remote reports for a button reaches the same action as its key.
    void buttons_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<Action>("expected");
        // Names match by exact case: KEY_OK gives Select while key_ok gives None. Several names
        // may share one action, as KEY_OK, KEY_ENTER and BTN_SOUTH do.
        const QList<std::pair<const char *, Action>> rows = {
            {"KEY_OK", InputAction::Select},         {"KEY_ENTER", InputAction::Select},
            {"KEY_EXIT", InputAction::Back},         {"KEY_BACK", InputAction::Back},
            {"KEY_INFO", InputAction::Menu},         {"KEY_CHANNELDOWN", InputAction::ChannelDown},
            {"KEY_PLAYPAUSE", InputAction::PlayPause}, {"KEY_NUMERIC_7", InputAction::Digit7},
            {"KEY_0", InputAction::Digit0},          {"KEY_LAST", InputAction::Recall},
            {"KEY_REWIND", InputAction::SeekBackward}, {"BTN_SOUTH", InputAction::Select},
            {"BTN_EAST", InputAction::Back},         {"BTN_START", InputAction::Menu},
            {"BTN_NORTH", InputAction::Subtitles},   {"BTN_TR2", InputAction::SeekForward},
            {"BTN_DPAD_LEFT", InputAction::Left},    {"KEY_A", InputAction::None},
            {"key_ok", InputAction::None},           {"", InputAction::None},
        };
        // The tag is what a report shows for a failing row, so an empty name is tagged with a
        // readable word; the name under test stays as it is.
        for (const auto &[name, action] : rows)
            QTest::newRow(*name ? name : "empty") << QByteArray(name) << action;
    }
    void buttons()
    {
        QFETCH(QByteArray, name);
        QFETCH(Action, expected);
        QCOMPARE(int(KeyActionTable::actionForButton(name)), int(expected));
    }
};

QTEST_APPLESS_MAIN(KeyActionTableTest)
#include "KeyActionTableTest.moc"
