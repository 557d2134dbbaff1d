/*
 * Builds the key rows of a page and finds which key of one row lies under a key of another. Both
 * pages have six rows, and the keys of each row cover all ten columns without gaps, masked or not,
 * so moving up or down lands on a key. Code that switches pages can therefore keep its row number.
 */
#include "platform/keyboard/KeyboardLayout.h"

namespace KeyboardLayout {
namespace {

// Makes one single-column Character key for each character, at the column equal to its position in
// the string.
QList<KeyboardKey> characters(const QString &keys)
{
    QList<KeyboardKey> row;
    for (int i = 0; i < keys.size(); ++i)
        row.append({KeyboardKey::Character, keys.mid(i, 1), i, 1});
    return row;
}

} // namespace

QList<QList<KeyboardKey>> rows(Page page, bool masked)
{
    QList<QList<KeyboardKey>> out;
    out.append(characters(QStringLiteral("1234567890")));
    if (page == Page::Letters) {
        out.append(characters(QStringLiteral("qwertyuiop")));
        out.append(characters(QStringLiteral("asdfghjkl-")));
        QList<KeyboardKey> third{{KeyboardKey::Shift, {}, 0, 1}};
        // A password is not spelt in Chinese: its row ends with a comma instead.
        const QList<KeyboardKey> letters = characters(masked ? QStringLiteral("zxcvbnm_,") : QStringLiteral("zxcvbnm_"));
        for (KeyboardKey key : letters) {
            // Shift takes column 0, so "z" moves from 0 to 1 and "_" from 7 to 8. That leaves
            // column 9 for Pinyin, or for the comma of a masked field.
            key.column += 1;
            third.append(key);
        }
        if (!masked)
            third.append({KeyboardKey::Pinyin, {}, 9, 1});
        out.append(third);
    } else {
        out.append(characters(QStringLiteral("!#$%&*()-_")));
        out.append(characters(QStringLiteral("=+[]{};'\",")));
        out.append(characters(QStringLiteral("<>?\\|~`^:/")));
    }
    out.append({{KeyboardKey::Text, QStringLiteral("http://"), 0, 2},
                {KeyboardKey::Text, QStringLiteral("https://"), 2, 2},
                {KeyboardKey::Text, QStringLiteral(".com"), 4, 2},
                {KeyboardKey::Character, QStringLiteral("."), 6, 1},
                {KeyboardKey::Character, QStringLiteral("/"), 7, 1},
                {KeyboardKey::Character, QStringLiteral(":"), 8, 1},
                {KeyboardKey::Character, QStringLiteral("@"), 9, 1}});
    // Masked, Space gives up one column and the four keys after it move left, which frees column 7
    // for Reveal.
    QList<KeyboardKey> last{{KeyboardKey::Symbols, {}, 0, 1},
                            {KeyboardKey::Space, {}, 1, masked ? 2 : 3},
                            {KeyboardKey::CaretLeft, {}, masked ? 3 : 4, 1},
                            {KeyboardKey::CaretRight, {}, masked ? 4 : 5, 1},
                            {KeyboardKey::Backspace, {}, masked ? 5 : 6, 1},
                            {KeyboardKey::Clear, {}, masked ? 6 : 7, 1}};
    if (masked)
        last.append({KeyboardKey::Reveal, {}, 7, 1});
    last.append({KeyboardKey::Done, {}, 8, 2});
    out.append(last);
    return out;
}

int keyBelow(const QList<KeyboardKey> &row, int column, int span)
{
    // Twice the middle, so a middle between two columns stays exact.
    const int middle = 2 * column + span;
    for (int i = 0; i < row.size(); ++i) {
        const KeyboardKey &key = row.at(i);
        if (middle >= 2 * key.column && middle < 2 * (key.column + key.span))
            return i;
    }
    // A middle beyond the row's keys falls back to the last key; an empty row gives -1, which
    // callers must not use as an index.
    return row.isEmpty() ? -1 : int(row.size()) - 1;
}

} // namespace KeyboardLayout
