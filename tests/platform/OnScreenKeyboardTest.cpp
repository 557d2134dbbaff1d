// The on-screen keyboard driven by actions alone, as the input layer drives it: the arrows
// over the keys, Select on one, the remote's digits, Back and Done.
#include "TestContext.h"

#include "common/Navigator.h"
#include "platform/keyboard/EditedText.h"
#include "platform/keyboard/OnScreenKeyboard.h"

#include <QtTest>

namespace {

enum Closed { StillOpen, ByBack, ByDone };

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
    Q_ASSERT(step.isDigit());
    return Action(int(InputAction::Digit0) + step.digitValue());
}

} // namespace

class OnScreenKeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("closed");

        QTest::newRow("a letter") << "" << false << "S" << "q" << 1 << "q" << int(StillOpen);
        QTest::newRow("shift is one capital") << "" << false << "DDSUUSS" << "Qq" << 2 << "Qq" << int(StillOpen);
        QTest::newRow("twice is caps lock") << "" << false << "DDSSUUSS" << "QQ" << 2 << "QQ" << int(StillOpen);
        QTest::newRow("three times is off") << "" << false << "DDSSSUUS" << "q" << 1 << "q" << int(StillOpen);
        QTest::newRow("the remote's digits") << "ab" << false << "907" << "ab907" << 5 << "ab907" << int(StillOpen);
        QTest::newRow("the digit row") << "" << false << "USRS" << "12" << 2 << "12" << int(StillOpen);
        QTest::newRow("Up at the top, Right at the end stay")
            << "" << false << "UURRRRRRRRRRRRS" << "0" << 1 << "0" << int(StillOpen);
        QTest::newRow("http://") << "" << false << "DDDS" << "http://" << 7 << "http://" << int(StillOpen);
        QTest::newRow("https://") << "" << false << "DDDRS" << "https://" << 8 << "https://" << int(StillOpen);
        QTest::newRow(".com . / : @") << "x" << false << "DDDRRSRSRSRSRS" << "x.com./:@" << 9 << "x.com./:@" << int(StillOpen);
        QTest::newRow("space") << "a" << false << "DDDDS" << "a " << 2 << "a " << int(StillOpen);
        QTest::newRow("backspace") << "abc" << false << "DDDDRRRS" << "ab" << 2 << "ab" << int(StillOpen);
        QTest::newRow("caret left, then typing") << "abc" << false << "DDDDRS7" << "ab7c" << 3 << "ab7c" << int(StillOpen);
        QTest::newRow("caret left stops at the start") << "a" << false << "DDDDRSSS5" << "5a" << 1 << "5a" << int(StillOpen);
        QTest::newRow("caret right") << "ab" << false << "DDDDRSSRS5" << "a5b" << 2 << "a5b" << int(StillOpen);
        QTest::newRow("caret right stops at the end") << "ab" << false << "DDDDRRSS5" << "ab5" << 3 << "ab5" << int(StillOpen);
        QTest::newRow("backspace at the start") << "ab" << false << "DDDDRSSRRS" << "ab" << 0 << "ab" << int(StillOpen);
        QTest::newRow("clear") << "abc" << false << "DDDDRRRRS" << "" << 0 << "" << int(StillOpen);
        QTest::newRow("symbols and back to letters")
            << "" << false << "DDDDLSUUUUSDDDDLSUUUUS" << "#w" << 2 << "#w" << int(StillOpen);
        QTest::newRow("Done submits") << "abc" << false << "DDDDRRRRRS" << "abc" << 3 << "abc" << int(ByDone);
        QTest::newRow("Back keeps the text") << "ab" << false << "SB" << "abq" << 3 << "abq" << int(ByBack);
        QTest::newRow("masked") << "pw" << true << "S" << "pwq" << 3 << "•••" << int(StillOpen);
        QTest::newRow("shown, then hidden again") << "pw" << true << "DDDDRRRRRS" << "pw" << 2 << "pw" << int(StillOpen);
        QTest::newRow("hidden again") << "pw" << true << "DDDDRRRRRSS" << "pw" << 2 << "••" << int(StillOpen);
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
            QVERIFY(OnScreenKeyboard::resultOf(value, &typed));
            result = typed.text;
            closedBy = typed.submitted ? ByDone : ByBack;
        });
        for (const QChar step : script) {
            QVERIFY2(nav.top() == keyboard, "nothing after the keyboard closed");
            if (step == QLatin1Char('P'))
                keyboard->typePhysically(QStringLiteral("P"));
            else
                QVERIFY(keyboard->handleAction(actionOf(step)));
        }
        QCOMPARE(closedBy, closed);
        if (closed == StillOpen) {
            QCOMPARE(keyboard->text(), text);
            QCOMPARE(keyboard->caret(), caret);
            QCOMPARE(keyboard->shownText(), shown);
        } else {
            QCOMPARE(result, text);
            QCOMPARE(nav.depth(), 0);
        }
    }

    // A character outside the basic plane is one character for the caret and backspace.
    void surrogatePairs()
    {
        EditedText edited(QStringLiteral("a😀b"));
        edited.caretLeft();
        edited.caretLeft();
        QCOMPARE(edited.caret(), 1);
        edited.caretRight();
        QCOMPARE(edited.caret(), 3);
        edited.backspace();
        QCOMPARE(edited.text(), QStringLiteral("ab"));
        QCOMPARE(edited.caret(), 1);
    }

    // The keys' labels follow shift and caps; the focused key moves with the arrows.
    void labelsFollowTheShift()
    {
        Navigator nav;
        auto *keyboard = new OnScreenKeyboard(testContext(Preferences(), &nav), {});
        nav.push(keyboard);
        const auto labelOfQ = [&] { return keyboard->keys().at(1).toList().at(0).toMap().value("label").toString(); };
        QCOMPARE(labelOfQ(), QStringLiteral("q"));
        keyboard->handleAction(InputAction::Down);
        keyboard->handleAction(InputAction::Down);
        QCOMPARE(keyboard->row(), 3);
        QCOMPARE(keyboard->index(), 0);
        keyboard->handleAction(InputAction::Select);
        QCOMPARE(keyboard->shift(), int(OnScreenKeyboard::ShiftOnce));
        QCOMPARE(labelOfQ(), QStringLiteral("Q"));
        keyboard->press(1, 0);
        QCOMPARE(keyboard->text(), QStringLiteral("Q"));
        QCOMPARE(labelOfQ(), QStringLiteral("q"));
        QCOMPARE(keyboard->row(), 1);
    }
};

QTEST_GUILESS_MAIN(OnScreenKeyboardTest)
#include "OnScreenKeyboardTest.moc"
