#pragma once
// Typing on the on-screen keyboard as a remote does: the arrows a user presses to reach each
// key, found by walking the keys as the arrows move over them, then Return on it; digits by
// the remote's digit keys.
#include "DesktopSession.h"

#include "platform/keyboard/KeyboardLayout.h"

#include <QQueue>

namespace KeyboardWalk {

struct KeyAt
{
    int row = 1;
    int index = 0; // the keyboard opens on "q"
    bool operator==(const KeyAt &) const = default;
};

// A piece is a key's text ("http://", "a", ":"), " " for Space, "<pinyin>" or "<reveal>" for
// those keys. Empty with `problem` set when no key of the letters page types it.
inline QStringList arrowsTo(KeyAt from, const QString &piece, bool masked, KeyAt *to, QString *problem)
{
    const auto rows = KeyboardLayout::rows(KeyboardLayout::Page::Letters, masked);
    const auto step = [&](KeyAt at, const QString &arrow) {
        if (arrow == "Left" || arrow == "Right") {
            at.index = qBound(0, at.index + (arrow == "Right" ? 1 : -1), int(rows.at(at.row).size()) - 1);
            return at;
        }
        const int row = qBound(0, at.row + (arrow == "Down" ? 1 : -1), int(rows.size()) - 1);
        if (row != at.row) {
            const KeyboardKey &key = rows.at(at.row).at(at.index);
            at = {row, KeyboardLayout::keyBelow(rows.at(row), key.column, key.span)};
        }
        return at;
    };
    const auto wanted = [&piece](const KeyboardKey &key) {
        return key.text == piece || (piece == " " && key.kind == KeyboardKey::Space) ||
               (piece == "<pinyin>" && key.kind == KeyboardKey::Pinyin) ||
               (piece == "<reveal>" && key.kind == KeyboardKey::Reveal);
    };
    QHash<int, QStringList> paths{{from.row * 100 + from.index, {}}};
    QQueue<KeyAt> queue{{from}};
    while (!queue.isEmpty()) {
        const KeyAt at = queue.dequeue();
        const QStringList path = paths.value(at.row * 100 + at.index);
        if (wanted(rows.at(at.row).at(at.index))) {
            *to = at;
            return path;
        }
        for (const QString arrow : {"Up", "Down", "Left", "Right"}) {
            const KeyAt next = step(at, arrow);
            if (!paths.contains(next.row * 100 + next.index)) {
                paths.insert(next.row * 100 + next.index, path + QStringList{arrow});
                queue.enqueue(next);
            }
        }
    }
    *problem = QStringLiteral("no key for ") + piece;
    return {};
}

// "http://" as its key, then character by character.
inline QStringList piecesOf(const QString &text)
{
    QStringList pieces;
    QString rest = text;
    if (rest.startsWith("http://")) {
        pieces << QStringLiteral("http://");
        rest = rest.mid(7);
    }
    for (const QChar c : rest)
        pieces << QString(c);
    return pieces;
}

// Types `pieces` on the open keyboard, the focus starting on `*at` and left where it ends.
inline void type(const DesktopSession &desktop, const QStringList &pieces, bool masked, KeyAt *at)
{
    for (const QString &piece : pieces) {
        if (piece.size() == 1 && piece.at(0).isDigit()) {
            desktop.key(piece);
            continue;
        }
        KeyAt to;
        QString problem;
        const QStringList arrows = arrowsTo(*at, piece, masked, &to, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (const QString &arrow : arrows)
            desktop.key(arrow);
        desktop.key("Return");
        *at = to;
    }
}

// Done: at the right end of the last row, whatever the page and the field.
inline void pressDone(const DesktopSession &desktop)
{
    for (int i = 0; i < 6; ++i)
        desktop.key("Down");
    for (int i = 0; i < 10; ++i)
        desktop.key("Right");
    desktop.key("Return");
}

} // namespace KeyboardWalk
