#pragma once
#include <QString>

// One key of the on-screen keyboard. A key sits in a grid of ten columns: `column` is where
// it starts and `span` how many it covers, so rows of wide and narrow keys line up for Up
// and Down.
struct KeyboardKey
{
    enum Kind {
        Character, // types `text` (a letter follows the shift state)
        Text,      // types `text` as it is ("https://", ".com")
        Shift,     // off → one capital → caps lock → off
        Symbols,   // letters ↔ symbols page
        Space,
        Backspace,
        CaretLeft,
        CaretRight,
        Clear,
        Reveal,    // shows or hides a masked password
        Pinyin,    // letters ↔ pinyin (letters spell Chinese, chosen from a candidate row)
        Done,      // submits, as Enter does in the field
    };
    Kind kind = Character;
    QString text;
    int column = 0;
    int span = 1;
};
