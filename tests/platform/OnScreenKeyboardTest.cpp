// The on-screen keyboard driven by actions alone, as the input layer drives it: the arrows
// over the keys, Select on one, the remote's digits, Back and Done.
#include "TestContext.h"

#include "common/Navigator.h"
#include "platform/keyboard/EditedText.h"
#include "platform/keyboard/OnScreenKeyboard.h"

#include <QtTest>

namespace {

// How a keyboard ended, as the completion callbacks record it. StillOpen doubles as the starting
// value, so a row expecting it also proves that the callback reported no close.
enum Closed { StillOpen, ByBack, ByDone };

// Turns one script character into the action the input layer would send. P has no action, so
// typing() handles it before calling here.
Action actionOf(QChar step)
{
    switch (step.unicode()) {
    case 'U': return InputAction::Up;
    case 'D': return InputAction::Down;
    case 'L': return InputAction::Left;
    case 'R': return InputAction::Right;
    case 'S': return InputAction::Select;
    case 'B': return InputAction::Back;
    default: break;
    }
    // Only digits may get this far. Where asserts are compiled out, digitValue() gives -1 for
    // another character and the sum below would land one before Digit0.
    Q_ASSERT(step.isDigit());
    // Relies on the digit actions having consecutive values: '7' becomes Digit0 + 7.
    return Action(int(InputAction::Digit0) + step.digitValue());
}

// Presses keys by name: a key's objectName ("keySpace"), a letter ("y"), or "#n" for the
// n-th candidate of the pinyin row.
bool pressKeys(OnScreenKeyboard *keyboard, const QStringList &names)
{
    // Names are resolved one at a time, against the keyboard as the earlier presses left it. A
    // name that closes the keyboard has to be the last, since the next one would use the keyboard
    // again.
    for (const QString &name : names) {
        // The number counts from zero, so "#1" is the second candidate. A bare "#" would mean
        // candidate 0, as toInt() gives 0 for an empty string, so the # character's own key cannot
        // be named by its one letter.
        if (name.startsWith('#')) {
            if (name.mid(1).toInt() >= keyboard->candidates().size())
                return false;
            keyboard->press(OnScreenKeyboard::candidateRow, name.mid(1).toInt());
            continue;
        }
        // A single character becomes its code in lowercase hex without padding: "y" is key_79, "1"
        // is key_31 and "," is key_2c. Shift does not change a key's name: the pinyin row that
        // types "N" still presses "n".
        const QString wanted = name.size() == 1 ? QStringLiteral("key_%1").arg(name.at(0).unicode(), 0, 16) : name;
        bool found = false;
        // Fetched anew for each name because a press can change the keys. It is a copy, and both
        // loops stop at the first match, so nothing reads positions that the press made stale.
        const QVariantList rows = keyboard->keys();
        for (int r = 0; r < rows.size() && !found; ++r) {
            const QVariantList keys = rows.at(r).toList();
            for (int i = 0; i < keys.size() && !found; ++i) {
                if (keys.at(i).toMap().value("name").toString() == wanted) {
                    keyboard->press(r, i);
                    found = true;
                }
            }
        }
        // Stops at the first name that is not there. The keys before it stay pressed, so a false
        // result does not mean the keyboard is untouched.
        if (!found)
            return false;
    }
    return true;
}

// One name per letter, ready for pressKeys(): "ni" gives "n", "i". Rows append named keys to the
// list to go on after the spelling.
QStringList spelt(const QString &letters)
{
    QStringList out;
    for (const QChar c : letters)
        out << QString(c);
    return out;
}

} // namespace

// The keyboard cases each build their own Navigator and keyboard, so no text, focus or shift state
// passes between them; what they share is the data directory. Scripts of actions test the movement
// of the focus, pressKeys() reaches keys wherever they lie, and the caret and selection rules are
// tested on EditedText alone.
class OnScreenKeyboardTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data; // the pinyin's user dictionary

private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the variable is set before the first
    // keyboard exists. A failed check here keeps the other slots from running.
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        // Keeps the user's own dictionary out of the test: words learned there could reorder the
        // candidates that the pinyin cases expect at fixed places.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }

    // Scripts start on "q"; U D L R move, S selects, B is Back, digits are the remote's, P
    // is "P" from a physical keyboard.
    // The last row is: symbols page, space, caret left, caret right, backspace, clear,
    // (show/hide when masked), Done.
    void typing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        // Counted in QChar units from the start of the text, so 0 is before the first character.
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");
        // Held as an int, hence the casts in the rows: Qt Test requires the streamed value and the
        // fetched type to match the column's type.
        QTest::addColumn<int>("closed");

        QTest::newRow("a letter") << "" << false << "S" << "q" << 1 << "q" << int(StillOpen);
        // Two rows down from "q" is shift. The first S there arms it, the two Ups return to "q",
        // and the two Selects type "Q" and then "q", because the first letter uses the shift up.
        QTest::newRow("shift is one capital") << "" << false << "DDSUUSS" << "Qq" << 2 << "Qq" << int(StillOpen);
        QTest::newRow("twice is caps lock") << "" << false << "DDSSUUSS" << "QQ" << 2 << "QQ" << int(StillOpen);
        QTest::newRow("three times is off") << "" << false << "DDSSSUUS" << "q" << 1 << "q" << int(StillOpen);
        QTest::newRow("the remote's digits") << "ab" << false << "907" << "ab907" << 5 << "ab907" << int(StillOpen);
        QTest::newRow("the digit row") << "" << false << "USRS" << "12" << 2 << "12" << int(StillOpen);
        // The first Up reaches the digits and the second has no candidates to go to. There are
        // more Rights than keys in the row, so the focus ends on "0" without wrapping round to
        // "1".
        QTest::newRow("Up at the top, Right at the end stay")
            << "" << false << "UURRRRRRRRRRRRS" << "0" << 1 << "0" << int(StillOpen);
        QTest::newRow("http://") << "" << false << "DDDS" << "http://" << 7 << "http://" << int(StillOpen);
        QTest::newRow("https://") << "" << false << "DDDRS" << "https://" << 8 << "https://" << int(StillOpen);
        QTest::newRow(".com . / : @") << "x" << false << "DDDRRSRSRSRSRS" << "x.com./:@" << 9 << "x.com./:@" << int(StillOpen);
        // Four Downs from "q" land on space, not on the symbols key to its left. The last-row
        // scripts below count from there: one R is caret left, three are backspace, and L is the
        // symbols key.
        QTest::newRow("space") << "a" << false << "DDDDS" << "a " << 2 << "a " << int(StillOpen);
        QTest::newRow("backspace") << "abc" << false << "DDDDRRRS" << "ab" << 2 << "ab" << int(StillOpen);
        // The digit goes in at the caret, not at the end: from 3 the caret steps to 2, and "7"
        // moves it back to 3.
        QTest::newRow("caret left, then typing") << "abc" << false << "DDDDRS7" << "ab7c" << 3 << "ab7c" << int(StillOpen);
        QTest::newRow("caret left stops at the start") << "a" << false << "DDDDRSSS5" << "5a" << 1 << "5a" << int(StillOpen);
        QTest::newRow("caret right") << "ab" << false << "DDDDRSSRS5" << "a5b" << 2 << "a5b" << int(StillOpen);
        QTest::newRow("caret right stops at the end") << "ab" << false << "DDDDRRSS5" << "ab5" << 3 << "ab5" << int(StillOpen);
        QTest::newRow("backspace at the start") << "ab" << false << "DDDDRSSRRS" << "ab" << 0 << "ab" << int(StillOpen);
        QTest::newRow("clear") << "abc" << false << "DDDDRRRRS" << "" << 0 << "" << int(StillOpen);
        // The same key switches the page both ways. Four Ups from it end in the column of "w", not
        // "q", which is why the second letter is "w".
        QTest::newRow("symbols and back to letters")
            << "" << false << "DDDDLSUUUUSDDDDLSUUUUS" << "#w" << 2 << "#w" << int(StillOpen);
        QTest::newRow("Done submits") << "abc" << false << "DDDDRRRRRS" << "abc" << 3 << "abc" << int(ByDone);
        QTest::newRow("Back keeps the text") << "ab" << false << "SB" << "abq" << 3 << "abq" << int(ByBack);
        QTest::newRow("masked") << "pw" << true << "S" << "pwq" << 3 << "•••" << int(StillOpen);
        // A masked keyboard has the show/hide key where the others have Done, so five Rights reach
        // it here and Done needs six, as in the last row.
        QTest::newRow("shown, then hidden again") << "pw" << true << "DDDDRRRRRS" << "pw" << 2 << "pw" << int(StillOpen);
        QTest::newRow("hidden again") << "pw" << true << "DDDDRRRRRSS" << "pw" << 2 << "••" << int(StillOpen);
        // Typing on a physical keyboard changes what Select means: it submits instead of pressing
        // the focused "q". The next row shows that one arrow press restores the usual meaning: D
        // moves to "a" and S types it.
        QTest::newRow("OK after physical typing is Done") << "a" << false << "PS" << "aP" << 2 << "aP" << int(ByDone);
        QTest::newRow("an arrow in between: OK types") << "" << false << "PDS" << "Pa" << 2 << "Pa" << int(StillOpen);
        QTest::newRow("masked Done") << "pw" << true << "DDDDRRRRRRS" << "pw" << 2 << "••" << int(ByDone);
    }
    void typing()
    {
        QFETCH(QString, initial);
        QFETCH(bool, masked);
        QFETCH(QString, script);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, shown);
        QFETCH(int, closed);

        Navigator nav;
        const ScreenContext context = testContext(Preferences(), &nav);
        auto *keyboard = new OnScreenKeyboard(context, {QStringLiteral("Url"), initial, masked});
        QPointer<OnScreenKeyboard> alive(keyboard);
        int closedBy = StillOpen;
        QString result;
        nav.push(keyboard, [&](const QVariant &value) {
            OnScreenKeyboard::Result typed;
            // Inside the lambda a failed check returns from the lambda only. The failure is still
            // recorded, and closedBy keeps StillOpen.
            QVERIFY(OnScreenKeyboard::resultOf(value, &typed));
            result = typed.text;
            closedBy = typed.submitted ? ByDone : ByBack;
        });
        for (const QChar step : script) {
            // Checked before each step, so only the last one may close the keyboard. It compares
            // pointers and does not touch the keyboard, which may have been closed by the step
            // before.
            QVERIFY2(nav.top() == keyboard, "nothing after the keyboard closed");
            // Physical typing does not come in as an action. Every other step must be reported as
            // handled, including an arrow at an edge that moves nothing.
            if (step == QLatin1Char('P'))
                keyboard->typePhysically(QStringLiteral("P"));
            else
                QVERIFY(keyboard->handleAction(actionOf(step)));
        }
        // Compared first, because it decides whether the keyboard may still be read below.
        QCOMPARE(closedBy, closed);
        if (closed == StillOpen) {
            QCOMPARE(keyboard->text(), text);
            QCOMPARE(keyboard->caret(), caret);
            QCOMPARE(keyboard->shownText(), shown);
        } else {
            // After a close only the delivered text is compared, so the caret and shown values in
            // the Done and Back rows are not checked.
            QCOMPARE(result, text);
            QCOMPARE(nav.depth(), 0);
        }
    }

    // Chinese by pinyin: the letters spell, a candidate (or Space, the first) is typed; a
    // spelling can be chosen in parts; other keys take the spelling as it stands.
    void pinyin_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("composing");
        QTest::addColumn<QString>("firstCandidate");
        QTest::addColumn<int>("closed");
        const QStringList yangshi = spelt("yangshi");
        // While a spelling is open its letters are in composing() and not yet in text(), so the
        // text column stays empty.
        QTest::newRow("spelling") << yangshi << "" << "yangshi" << "央视" << int(StillOpen);
        QTest::newRow("the first candidate") << yangshi + QStringList{"#0"} << "央视" << "" << "" << int(StillOpen);
        QTest::newRow("Space takes the first") << yangshi + QStringList{"keySpace"} << "央视" << "" << "" << int(StillOpen);
        QTest::newRow("another candidate") << yangshi + QStringList{"#1"} << "样式" << "" << "" << int(StillOpen);
        // Candidate 1 covers only the front of the spelling. The chosen characters stay in
        // composing() ahead of the letters left over, and the candidates now belong to "dianshi".
        // The text receives all four characters at once when the rest is chosen, as in the next
        // row.
        QTest::newRow("chosen in parts")
            << spelt("zhongguodianshi") + QStringList{"#1"} << "" << "中国dianshi" << "电视" << int(StillOpen);
        QTest::newRow("the rest chosen") << spelt("zhongguodianshi") + QStringList{"#1", "#0"} << "中国电视" << "" << ""
                                         << int(StillOpen);
        QTest::newRow("backspace edits the spelling")
            << spelt("yangshix") + QStringList{"keyBackspace"} << "" << "yangshi" << "央视" << int(StillOpen);
        QTest::newRow("clear drops it") << yangshi + QStringList{"keyClear"} << "" << "" << "" << int(StillOpen);
        QTest::newRow("a digit key takes the letters") << spelt("ni") + QStringList{"key_31"} << "ni1" << "" << ""
                                                       << int(StillOpen);
        QTest::newRow("Done takes the letters") << spelt("ni") + QStringList{"keyDone"} << "ni" << "" << "" << int(ByDone);
        // pinyin() has already pressed this key once, so this press switches the mode off and "a"
        // goes straight into the text.
        QTest::newRow("pinyin off again") << QStringList{"keyPinyin", "a"} << "a" << "" << "" << int(StillOpen);
        QTest::newRow("a capital stays a letter") << QStringList{"keyShift", "n"} << "N" << "" << "" << int(StillOpen);
    }
    void pinyin()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, text);
        QFETCH(QString, composing);
        QFETCH(QString, firstCandidate);
        QFETCH(int, closed);
        Navigator nav;
        auto *keyboard = new OnScreenKeyboard(testContext(Preferences(), &nav), {QStringLiteral("Name"), {}, false});
        int closedBy = StillOpen;
        QString result;
        nav.push(keyboard, [&](const QVariant &value) {
            OnScreenKeyboard::Result typed;
            QVERIFY(OnScreenKeyboard::resultOf(value, &typed));
            result = typed.text;
            closedBy = typed.submitted ? ByDone : ByBack;
        });
        QVERIFY(pressKeys(keyboard, {"keyPinyin"}));
        // Without this, a key that exists but switches nothing would show up only as puzzling
        // differences in the rows.
        QVERIFY(keyboard->pinyin());
        QVERIFY2(pressKeys(keyboard, keys), "a key or candidate is missing");
        QCOMPARE(closedBy, closed);
        // A closed keyboard is not read again; the text delivered to the callback is all that is
        // compared.
        if (closed != StillOpen) {
            QCOMPARE(result, text);
            return;
        }
        QCOMPARE(keyboard->text(), text);
        QCOMPARE(keyboard->composing(), composing);
        // value(0) gives an empty string when the list is empty, so rows with an empty
        // firstCandidate expect no candidates at all.
        QCOMPARE(keyboard->candidates().value(0), firstCandidate);
    }

    // Up from the digits reaches the candidates while there are any; choosing the last of a
    // spelling takes the row away and the focus back to the digits. A key pressed (clicked)
    // takes the focus.
    void candidateRowByArrows()
    {
        Navigator nav;
        auto *keyboard = new OnScreenKeyboard(testContext(Preferences(), &nav), {});
        nav.push(keyboard);
        QVERIFY(pressKeys(keyboard, QStringList{"keyPinyin"} + spelt("yangshi")));
        // The digit ends the spelling as plain letters, so the next one starts afresh behind
        // "yangshi4". It also puts the focus on the digit row, away from where the arrows start
        // below.
        keyboard->press(0, 3); // the digit row, "4"
        QCOMPARE(keyboard->text(), QString("yangshi4"));
        // "i" is at index 7 of its row, below "8", so two Ups lead through "8" to the eighth
        // candidate.
        QVERIFY(pressKeys(keyboard, spelt("yangshi"))); // the focus ends on "i"
        keyboard->handleAction(InputAction::Up);
        QCOMPARE(keyboard->row(), 0);
        keyboard->handleAction(InputAction::Up);
        QCOMPARE(keyboard->row(), int(OnScreenKeyboard::candidateRow));
        QCOMPARE(keyboard->index(), 7); // above "8", the last of eight candidates
        keyboard->handleAction(InputAction::Up); // the top
        QCOMPARE(keyboard->row(), int(OnScreenKeyboard::candidateRow));
        // Seven Lefts would do from index 7; the two extra ones show that the focus stops at the
        // first candidate.
        for (int i = 0; i < 9; ++i)
            keyboard->handleAction(InputAction::Left);
        QCOMPARE(keyboard->index(), 0);
        keyboard->handleAction(InputAction::Select);
        QCOMPARE(keyboard->text(), QString("yangshi4央视"));
        // The row that had the focus no longer exists, so the focus must have moved to one that
        // does.
        QCOMPARE(keyboard->row(), 0);
        keyboard->handleAction(InputAction::Up);
        QCOMPARE(keyboard->row(), 0); // no candidates, nothing above the digits
    }

    // A password spells no Chinese: its keyboard has no pinyin key.
    void noPinyinForAPassword()
    {
        Navigator nav;
        auto *keyboard = new OnScreenKeyboard(testContext(Preferences(), &nav), {QStringLiteral("Password"), {}, true});
        nav.push(keyboard);
        QVERIFY(!pressKeys(keyboard, {"keyPinyin"}));
        // Shows that pressKeys() does find keys on this keyboard, so the failure above is down to
        // the pinyin key alone.
        QVERIFY(pressKeys(keyboard, {","}));
        QCOMPARE(keyboard->text(), QString(","));
    }

    // A character outside the basic plane is one character for the caret and backspace.
    void surrogatePairs()
    {
        // The emoji takes two QChars, so the text is four units long and the caret starts at 4.
        // The first step left gives 3 and the second jumps over the pair to 1.
        EditedText edited(QStringLiteral("a😀b"));
        edited.caretLeft();
        edited.caretLeft();
        QCOMPARE(edited.caret(), 1);
        edited.caretRight();
        QCOMPARE(edited.caret(), 3);
        // Removes both units of the pair, from 3 back to 1. Taking one would leave half a
        // character in the text.
        edited.backspace();
        QCOMPARE(edited.text(), QStringLiteral("ab"));
        QCOMPARE(edited.caret(), 1);
    }

    // The whole text selected (Ctrl+A): typing or deleting replaces it, a caret move lets it
    // go. Steps: A select all, L/R/H/E caret left, right, home, end, B backspace, D delete,
    // anything else typed; the text starts "abc", the caret at its end.
    void selectedText_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::newRow("typing replaces") << "Axy" << "xy" << 2;
        QTest::newRow("backspace removes") << "AB" << "" << 0;
        QTest::newRow("delete removes") << "AD" << "" << 0;
        // The caret moves from its real place, not from an edge of the selection: 3 becomes 2, and
        // "x" goes in before "c".
        QTest::newRow("a caret move lets it go") << "ALx" << "abxc" << 3;
        QTest::newRow("home lets it go") << "AHx" << "xabc" << 1;
        // The first letter typed replaces everything and ends the selection, so "y" and "z" are
        // added after it.
        QTest::newRow("selected once only") << "Axyz" << "xyz" << 3;
        QTest::newRow("delete at the caret") << "HD" << "bc" << 0;
        QTest::newRow("delete at the end") << "ED" << "abc" << 3;
    }
    void selectedText()
    {
        QFETCH(QString, steps);
        QFETCH(QString, text);
        QFETCH(int, caret);
        EditedText edited(QStringLiteral("abc"));
        for (const QChar step : steps) {
            // The capitals listed here are commands, so a row cannot type them; the rows type
            // lowercase letters.
            switch (step.unicode()) {
            case 'A': edited.selectAll(); break;
            case 'L': edited.caretLeft(); break;
            case 'R': edited.caretRight(); break;
            case 'H': edited.caretHome(); break;
            case 'E': edited.caretEnd(); break;
            case 'B': edited.backspace(); break;
            case 'D': edited.deleteForward(); break;
            default: edited.insert(QString(step)); break;
            }
        }
        QCOMPARE(edited.text(), text);
        QCOMPARE(edited.caret(), caret);
        // Holds for every row because whatever follows an A ends the selection. A row ending in A
        // would fail here.
        QVERIFY(!edited.allSelected());
    }

    // The keys' labels follow shift and caps; the focused key moves with the arrows.
    void labelsFollowTheShift()
    {
        Navigator nav;
        auto *keyboard = new OnScreenKeyboard(testContext(Preferences(), &nav), {});
        nav.push(keyboard);
        // Reads the keys again on each call, so it sees the label as it is now. Row 1 is the top
        // letter row and its first key is "q".
        const auto labelOfQ = [&] { return keyboard->keys().at(1).toList().at(0).toMap().value("label").toString(); };
        QCOMPARE(labelOfQ(), QStringLiteral("q"));
        // The focus starts on "q" in row 1, so two Downs reach row 3, whose first key is shift.
        keyboard->handleAction(InputAction::Down);
        keyboard->handleAction(InputAction::Down);
        QCOMPARE(keyboard->row(), 3);
        QCOMPARE(keyboard->index(), 0);
        keyboard->handleAction(InputAction::Select);
        QCOMPARE(keyboard->shift(), int(OnScreenKeyboard::ShiftOnce));
        QCOMPARE(labelOfQ(), QStringLiteral("Q"));
        // Presses "q" by position instead of moving to it. The press uses up the single shift, so
        // the label falls back to "q", and the focus follows to row 1.
        keyboard->press(1, 0);
        QCOMPARE(keyboard->text(), QStringLiteral("Q"));
        QCOMPARE(labelOfQ(), QStringLiteral("q"));
        QCOMPARE(keyboard->row(), 1);
    }
};

// Runs with a QCoreApplication only, so the test needs no display; the keyboard is driven entirely
// through its C++ interface.
QTEST_GUILESS_MAIN(OnScreenKeyboardTest)
#include "OnScreenKeyboardTest.moc"
