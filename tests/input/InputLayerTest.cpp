#include "input/ActionTarget.h"
#include "input/InputLayer.h"

#include <QtTest>

namespace {

// Records what reaches the screens; handles what it is told to.
class RecordingTarget : public ActionTarget
{
public:
    QList<Action> delivered;
    QList<Action> started; // presses announced before their release acts
    QList<Action> handles{InputAction::Select, InputAction::SelectHeld, InputAction::Down, InputAction::Back,
                          InputAction::Menu};
    bool onRelease = false;
    bool inText = false;
    const void *current = this;

    KeyActionTable::Situation situation() const override { return {inText, false}; }
    bool actsOnRelease() const override { return onRelease; }
    const void *receiver() const override { return current; }
    bool deliver(Action action) override
    {
        delivered.append(action);
        return handles.contains(action);
    }
    void pressStarted(Action action) override { started.append(action); }
};

using Actions = QList<Action>;

} // namespace

class InputLayerTest : public QObject
{
    Q_OBJECT
    RecordingTarget *m_target = nullptr;
    std::unique_ptr<InputLayer> m_layer;
    qint64 m_now = 0;

    bool press(int key, qint64 at, bool autoRepeat = false)
    {
        m_now = at;
        return m_layer->keyPress(key, 0, Qt::NoModifier, autoRepeat);
    }
    bool release(int key, qint64 at, bool autoRepeat = false)
    {
        m_now = at;
        return m_layer->keyRelease(key, 0, autoRepeat);
    }
    // A held key as X11 delivers it: release/press pairs flagged auto-repeat from 400 ms on,
    // then the real release.
    void hold(int key, qint64 until, qint64 repeatEvery = 50)
    {
        press(key, 0);
        for (qint64 t = 400; t <= until; t += repeatEvery) {
            release(key, t, true);
            press(key, t, true);
        }
        release(key, until + 10);
    }

private Q_SLOTS:
    void init()
    {
        auto target = std::make_unique<RecordingTarget>();
        m_target = target.get();
        m_layer = std::make_unique<InputLayer>(std::move(target));
        m_layer->setClock([this] { return m_now; });
    }

    void selectActsOnReleaseOrOnceWhenHeld()
    {
        press(Qt::Key_Return, 0);
        QVERIFY(m_target->delivered.isEmpty());
        release(Qt::Key_Return, 200);
        QCOMPARE(m_target->delivered, Actions{InputAction::Select});

        m_target->delivered.clear();
        hold(Qt::Key_Enter, 2000);
        QCOMPARE(m_target->delivered, Actions{InputAction::SelectHeld});

        // Without repeats from the system a hold is only a long short press.
        m_target->delivered.clear();
        press(Qt::Key_Select, 0);
        release(Qt::Key_Select, 2000);
        QCOMPARE(m_target->delivered, Actions{InputAction::Select});
    }

    // What acts on release is announced at the press, once, so it can get ready meanwhile.
    void aPressThatActsOnReleaseIsAnnouncedWhenItGoesDown()
    {
        press(Qt::Key_Return, 0);
        press(Qt::Key_Return, 450, true);
        QCOMPARE(m_target->started, Actions{InputAction::Select});
        QVERIFY(m_target->delivered.isEmpty());
        release(Qt::Key_Return, 460);
        QCOMPARE(m_target->delivered, Actions{InputAction::Select});
        QCOMPARE(m_target->started, Actions{InputAction::Select});

        m_target->started.clear();
        press(Qt::Key_Down, 1000); // acts at once: nothing to announce
        release(Qt::Key_Down, 1100);
        QVERIFY(m_target->started.isEmpty());

        m_target->onRelease = true; // a player: every key acts on its release
        press(Qt::Key_Down, 2000);
        QCOMPARE(m_target->started, Actions{InputAction::Down});
    }

    void longPressStartsAtTheFirstRepeatFromFiveHundredMs()
    {
        press(Qt::Key_Return, 0);
        press(Qt::Key_Return, 499, true);
        QVERIFY(m_target->delivered.isEmpty());
        press(Qt::Key_Return, 500, true);
        press(Qt::Key_Return, 1200, true);
        release(Qt::Key_Return, 1300);
        QCOMPARE(m_target->delivered, Actions{InputAction::SelectHeld});
    }

    void aHoldNobodyTakesIsAPressAndMenuFallsBackToTheHold()
    {
        m_target->handles = {InputAction::Select};
        hold(Qt::Key_Return, 800);
        QCOMPARE(m_target->delivered, (Actions{InputAction::SelectHeld, InputAction::Select}));

        m_target->delivered.clear();
        m_target->handles = {InputAction::SelectHeld};
        press(Qt::Key_Menu, 0);
        QCOMPARE(m_target->delivered, (Actions{InputAction::Menu, InputAction::SelectHeld}));
    }

    void otherKeysActOnEveryKeyDownNeverOnRelease()
    {
        hold(Qt::Key_Down, 1000, 100);
        QCOMPARE(m_target->delivered, Actions(8, InputAction::Down)); // the press + repeats at 400..1000
    }

    void playersActOnReleaseOncePerPress()
    {
        m_target->onRelease = true;
        hold(Qt::Key_Down, 1000, 100);
        QCOMPARE(m_target->delivered, Actions{InputAction::Down});
    }

    void aReleaseGoesOnlyToWhoeverSawThePress()
    {
        // Escape closes the dialog on its press; its release must not leave the player below.
        int dialog = 0;
        m_target->current = &dialog;
        press(Qt::Key_Escape, 0);
        QCOMPARE(m_target->delivered, Actions{InputAction::Back});
        m_target->current = m_target;
        m_target->onRelease = true;
        QVERIFY(release(Qt::Key_Escape, 100)); // swallowed
        QCOMPARE(m_target->delivered, Actions{InputAction::Back});

        // The Return that opened the player is released over it: nothing happens there.
        m_target->delivered.clear();
        m_target->current = &dialog;
        press(Qt::Key_Return, 0);
        m_target->current = m_target;
        release(Qt::Key_Return, 100);
        QVERIFY(m_target->delivered.isEmpty());
    }

    // Remotes other than keyboards send a press and a release only; the layer times the hold.
    void namedButtonsAreTimedFromPressToRelease()
    {
        QSignalSpy raised(m_layer.get(), &InputLayer::remoteButtonPressed);
        QVERIFY(m_layer->buttonPress("KEY_OK"));
        QVERIFY(m_target->delivered.isEmpty());
        QCOMPARE(m_target->started, Actions{InputAction::Select});
        m_layer->buttonRelease("KEY_OK");
        QCOMPARE(m_target->delivered, Actions{InputAction::Select});
        QCOMPARE(raised.count(), 1);

        m_target->delivered.clear();
        m_layer->buttonPress("BTN_SOUTH");
        QTRY_COMPARE(m_target->delivered, Actions{InputAction::SelectHeld});
        m_layer->buttonRelease("BTN_SOUTH");
        QCOMPARE(m_target->delivered, Actions{InputAction::SelectHeld});

        // A held arrow moves at once, then repeats until its release.
        m_target->delivered.clear();
        m_layer->buttonPress("KEY_DOWN");
        QCOMPARE(m_target->delivered, Actions{InputAction::Down});
        QTRY_VERIFY(m_target->delivered.size() >= 3);
        m_layer->buttonRelease("KEY_DOWN");
        const auto afterRelease = m_target->delivered.size();
        QTest::qWait(InputLayer::buttonRepeatDelayMs + InputLayer::buttonRepeatMs);
        QCOMPARE(m_target->delivered.size(), afterRelease);

        // Back does not repeat: a held Back would leave screen after screen.
        m_target->delivered.clear();
        m_layer->buttonPress("KEY_BACK");
        QTest::qWait(InputLayer::buttonRepeatDelayMs + 2 * InputLayer::buttonRepeatMs);
        m_layer->buttonRelease("KEY_BACK");
        QCOMPARE(m_target->delivered, Actions{InputAction::Back});
    }

    void namedButtonsInPlayersAndUnknownNames()
    {
        m_target->onRelease = true;
        m_layer->buttonPress("KEY_CHANNELUP");
        m_layer->buttonPress("KEY_CHANNELUP"); // a source that repeats its press
        QTest::qWait(InputLayer::buttonRepeatDelayMs + InputLayer::buttonRepeatMs);
        m_layer->buttonRelease("KEY_CHANNELUP");
        QCOMPARE(m_target->delivered, Actions{InputAction::ChannelUp});

        // The press belonged to the screen that was on top when it went down.
        m_target->delivered.clear();
        int dialog = 0;
        m_target->current = &dialog;
        m_layer->buttonPress("KEY_PLAYPAUSE");
        m_target->current = m_target;
        m_layer->buttonRelease("KEY_PLAYPAUSE");
        QVERIFY(m_target->delivered.isEmpty());

        QSignalSpy raised(m_layer.get(), &InputLayer::remoteButtonPressed);
        QVERIFY(!m_layer->buttonPress("KEY_NOSUCHBUTTON"));
        m_layer->buttonRelease("KEY_NOSUCHBUTTON");
        m_layer->buttonRelease("KEY_OK"); // never pressed
        QVERIFY(m_target->delivered.isEmpty());
        QCOMPARE(raised.count(), 0);
    }

    void keysThatAreNoActionPassThrough()
    {
        QVERIFY(!press(Qt::Key_A, 0));
        QVERIFY(!release(Qt::Key_A, 10));
        QVERIFY(!release(Qt::Key_Return, 10)); // pressed before the window had the keyboard
        m_target->inText = true;
        QVERIFY(!press(Qt::Key_Space, 20));
        QVERIFY(press(Qt::Key_Down, 30));
        QVERIFY(m_target->delivered == Actions{InputAction::Down});
    }

    void holdsAreTimedByTheEventsNotByWhenTheyAreHandled()
    {
        // A busy UI thread handles a whole 800 ms hold at once: the events' own times count.
        m_now = 5000;
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, false, 100000);
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, true, 100660);
        m_layer->keyRelease(Qt::Key_Return, 0, false);
        QCOMPARE(m_target->delivered, Actions{InputAction::SelectHeld});

        // And a quick repeat of a short press stays short whenever it is handled.
        m_target->delivered.clear();
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, false, 200000);
        m_now = 9000;
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, true, 200100);
        m_layer->keyRelease(Qt::Key_Return, 0, false);
        QCOMPARE(m_target->delivered, Actions{InputAction::Select});
    }

    void anUnflaggedRepeatPairLateInAHoldIsStillARepeat()
    {
        // X11 gives both halves one timestamp; Qt sometimes fails to flag them as repeats.
        m_target->onRelease = true;
        m_layer->keyPress(Qt::Key_Down, 0, Qt::NoModifier, false, 1000);
        m_layer->keyRelease(Qt::Key_Down, 0, false, 1700);
        m_layer->keyPress(Qt::Key_Down, 0, Qt::NoModifier, false, 1700);
        m_layer->keyRelease(Qt::Key_Down, 0, false, 1900);
        QTRY_COMPARE(m_target->delivered, Actions{InputAction::Down}); // one hold, one channel
        QTest::qWait(100);
        QCOMPARE(m_target->delivered, Actions{InputAction::Down});

        // A hold of Select that opened a menu: the unflagged pair must not choose in it.
        m_target->delivered.clear();
        m_target->onRelease = false;
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, false, 5000);
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, true, 5660);
        m_layer->keyRelease(Qt::Key_Return, 0, false, 5800);
        m_layer->keyPress(Qt::Key_Return, 0, Qt::NoModifier, false, 5800);
        m_layer->keyRelease(Qt::Key_Return, 0, false, 5900);
        QTest::qWait(100);
        QCOMPARE(m_target->delivered, Actions{InputAction::SelectHeld});
    }

    void losingTheKeyboardForgetsHeldKeys()
    {
        press(Qt::Key_Return, 0);
        m_layer->reset();
        QVERIFY(!release(Qt::Key_Return, 100));
        QVERIFY(m_target->delivered.isEmpty());
    }
};

QTEST_GUILESS_MAIN(InputLayerTest)
#include "InputLayerTest.moc"
