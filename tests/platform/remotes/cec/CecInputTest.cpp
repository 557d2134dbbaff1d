#include "RecordingCecAdapter.h"

#include "input/ActionTarget.h"
#include "input/InputLayer.h"
#include "input/KeyActionTable.h"
#include "platform/remotes/cec/CecInput.h"
#include "platform/remotes/cec/CecLink.h"

#include <QtTest>

using namespace CEC;

namespace {

// The screens, as far as the input layer can tell: every action is taken.
class Screens : public ActionTarget
{
public:
    QList<Action> delivered;
    KeyActionTable::Situation situation() const override { return {}; }
    bool actsOnRelease() const override { return false; }
    const void *receiver() const override { return this; }
    bool deliver(Action action) override
    {
        delivered.append(action);
        return true;
    }
};

using Keys = QList<QPair<cec_user_control_code, unsigned>>; // code, duration (0: press)

} // namespace

Q_DECLARE_METATYPE(Keys)

namespace {

} // namespace

// The TV's remote through the link into named buttons, and what the input layer makes of
// them, with TVs that send releases and TVs that do not.
class CecInputTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<RecordingCecAdapter::Bus> m_bus;
    std::unique_ptr<CecLink> m_link;
    std::unique_ptr<CecInput> m_input;
    QStringList m_events;

    void send(const Keys &keys)
    {
        for (const auto &[code, duration] : keys)
            m_bus->key(code, duration);
    }
    // What came before a final OK tap: the link delivers in order, so this also waits for
    // everything sent before.
    QStringList eventsUpTo()
    {
        send({{CEC_USER_CONTROL_CODE_SELECT, 0}, {CEC_USER_CONTROL_CODE_SELECT, 50}});
        const QStringList tail{QStringLiteral("press KEY_OK"), QStringLiteral("release KEY_OK")};
        if (!QTest::qWaitFor([&] { return m_events.size() >= 2 && m_events.mid(m_events.size() - 2) == tail; }, 5000))
            return {QStringLiteral("the final tap never came")};
        return m_events.mid(0, m_events.size() - 2);
    }
    // What was sent before the final tap: one button pressed and released, standing for
    // `action`, or nothing where the action is None.
    void verifyOneButtonFor(int action)
    {
        const QStringList events = eventsUpTo();
        if (action == InputAction::None) {
            QCOMPARE(events, QStringList());
            return;
        }
        QCOMPARE(events.size(), 2);
        const QByteArray name = events.at(0).mid(6).toLatin1();
        QCOMPARE(events, (QStringList{"press " + name, "release " + name}));
        QCOMPARE(int(KeyActionTable::actionForButton(name)), action);
    }

private Q_SLOTS:
    void init()
    {
        m_bus = std::make_shared<RecordingCecAdapter::Bus>();
        m_link = std::make_unique<CecLink>(std::make_unique<RecordingCecAdapter>(m_bus));
        m_input = std::make_unique<CecInput>();
        connect(m_link.get(), &CecLink::keyPressed, m_input.get(), &CecInput::handleKey);
        connect(m_link.get(), &CecLink::commandReceived, m_input.get(), &CecInput::handleCommand);
        m_events.clear();
        connect(m_input.get(), &CecInput::buttonPressed, this, [this](const QByteArray &name) { m_events << "press " + name; });
        connect(m_input.get(), &CecInput::buttonReleased, this, [this](const QByteArray &name) { m_events << "release " + name; });
        m_link->start();
        QTRY_VERIFY(m_bus->isOpen());
    }
    void cleanup()
    {
        m_link.reset();
        m_input.reset();
    }

    // Each key a TV remote sends, pressed and released, as the action the one table gives
    // its name; keys left to the TV (power, volume) come out as nothing.
    void keysBecomeActions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("action");
        const auto row = [](const char *name, cec_user_control_code code, Action action) {
            QTest::newRow(name) << int(code) << int(action);
        };
        row("select", CEC_USER_CONTROL_CODE_SELECT, InputAction::Select);
        row("enter", CEC_USER_CONTROL_CODE_ENTER, InputAction::Select);
        row("up", CEC_USER_CONTROL_CODE_UP, InputAction::Up);
        row("down", CEC_USER_CONTROL_CODE_DOWN, InputAction::Down);
        row("left", CEC_USER_CONTROL_CODE_LEFT, InputAction::Left);
        row("right", CEC_USER_CONTROL_CODE_RIGHT, InputAction::Right);
        row("exit", CEC_USER_CONTROL_CODE_EXIT, InputAction::Back);
        row("vendor return", CEC_USER_CONTROL_CODE_AN_RETURN, InputAction::Back);
        row("root menu", CEC_USER_CONTROL_CODE_ROOT_MENU, InputAction::Menu);
        row("contents menu", CEC_USER_CONTROL_CODE_CONTENTS_MENU, InputAction::Menu);
        row("setup menu", CEC_USER_CONTROL_CODE_SETUP_MENU, InputAction::Menu);
        row("guide", CEC_USER_CONTROL_CODE_ELECTRONIC_PROGRAM_GUIDE, InputAction::Menu);
        row("vendor channel list", CEC_USER_CONTROL_CODE_AN_CHANNELS_LIST, InputAction::Menu);
        row("info", CEC_USER_CONTROL_CODE_DISPLAY_INFORMATION, InputAction::Menu);
        row("channel up", CEC_USER_CONTROL_CODE_CHANNEL_UP, InputAction::ChannelUp);
        row("channel down", CEC_USER_CONTROL_CODE_CHANNEL_DOWN, InputAction::ChannelDown);
        row("page up", CEC_USER_CONTROL_CODE_PAGE_UP, InputAction::ChannelUp);
        row("previous channel", CEC_USER_CONTROL_CODE_PREVIOUS_CHANNEL, InputAction::Recall);
        row("0", CEC_USER_CONTROL_CODE_NUMBER0, InputAction::Digit0);
        row("7", CEC_USER_CONTROL_CODE_NUMBER7, InputAction::Digit7);
        row("9", CEC_USER_CONTROL_CODE_NUMBER9, InputAction::Digit9);
        row("play", CEC_USER_CONTROL_CODE_PLAY, InputAction::PlayPause);
        row("pause", CEC_USER_CONTROL_CODE_PAUSE, InputAction::PlayPause);
        row("pause-play function", CEC_USER_CONTROL_CODE_PAUSE_PLAY_FUNCTION, InputAction::PlayPause);
        row("stop", CEC_USER_CONTROL_CODE_STOP, InputAction::Stop);
        row("fast forward", CEC_USER_CONTROL_CODE_FAST_FORWARD, InputAction::SeekForward);
        row("rewind", CEC_USER_CONTROL_CODE_REWIND, InputAction::SeekBackward);
        row("skip forward", CEC_USER_CONTROL_CODE_FORWARD, InputAction::Next);
        row("skip backward", CEC_USER_CONTROL_CODE_BACKWARD, InputAction::Previous);
        row("subtitles", CEC_USER_CONTROL_CODE_SUB_PICTURE, InputAction::Subtitles);
        row("blue", CEC_USER_CONTROL_CODE_F1_BLUE, InputAction::FullScreen);
        row("red", CEC_USER_CONTROL_CODE_F2_RED, InputAction::Menu);
        row("green", CEC_USER_CONTROL_CODE_F3_GREEN, InputAction::Subtitles);
        row("yellow", CEC_USER_CONTROL_CODE_F4_YELLOW, InputAction::Recall);
        row("power", CEC_USER_CONTROL_CODE_POWER, InputAction::None);
        row("volume up", CEC_USER_CONTROL_CODE_VOLUME_UP, InputAction::None);
        row("mute", CEC_USER_CONTROL_CODE_MUTE, InputAction::None);
        row("diagonal", CEC_USER_CONTROL_CODE_RIGHT_UP, InputAction::None);
    }
    void keysBecomeActions()
    {
        QFETCH(int, code);
        QFETCH(int, action);
        send({{cec_user_control_code(code), 0}, {cec_user_control_code(code), 130}});
        verifyOneButtonFor(action);
    }

    // The TV's transport buttons on some sets arrive as deck-control and play messages:
    // a press and its release at once. Other messages are no keys.
    void messagesBecomeActions_data()
    {
        QTest::addColumn<int>("opcode");
        QTest::addColumn<int>("operand");
        QTest::addColumn<int>("action");
        QTest::newRow("wind") << int(CEC_OPCODE_DECK_CONTROL) << int(CEC_DECK_CONTROL_MODE_SKIP_FORWARD_WIND)
                              << int(InputAction::SeekForward);
        QTest::newRow("rewind") << int(CEC_OPCODE_DECK_CONTROL) << int(CEC_DECK_CONTROL_MODE_SKIP_REVERSE_REWIND)
                                << int(InputAction::SeekBackward);
        QTest::newRow("deck stop") << int(CEC_OPCODE_DECK_CONTROL) << int(CEC_DECK_CONTROL_MODE_STOP)
                                   << int(InputAction::Stop);
        QTest::newRow("eject") << int(CEC_OPCODE_DECK_CONTROL) << int(CEC_DECK_CONTROL_MODE_EJECT)
                               << int(InputAction::None);
        QTest::newRow("play") << int(CEC_OPCODE_PLAY) << int(CEC_PLAY_MODE_PLAY_FORWARD) << int(InputAction::PlayPause);
        QTest::newRow("still") << int(CEC_OPCODE_PLAY) << int(CEC_PLAY_MODE_PLAY_STILL) << int(InputAction::PlayPause);
        QTest::newRow("fast reverse") << int(CEC_OPCODE_PLAY) << int(CEC_PLAY_MODE_FAST_REVERSE_MAX_SPEED)
                                      << int(InputAction::SeekBackward);
        QTest::newRow("slow forward") << int(CEC_OPCODE_PLAY) << int(CEC_PLAY_MODE_SLOW_FORWARD_MIN_SPEED)
                                      << int(InputAction::None);
        // Keys come as keypresses; the message itself is passed on too and is no second key.
        QTest::newRow("user control message") << int(CEC_OPCODE_USER_CONTROL_PRESSED)
                                              << int(CEC_USER_CONTROL_CODE_UP) << int(InputAction::None);
        QTest::newRow("standby") << int(CEC_OPCODE_STANDBY) << -1 << int(InputAction::None);
        QTest::newRow("deck control without operand") << int(CEC_OPCODE_DECK_CONTROL) << -1 << int(InputAction::None);
    }
    void messagesBecomeActions()
    {
        QFETCH(int, opcode);
        QFETCH(int, operand);
        QFETCH(int, action);
        m_bus->command(RecordingCecAdapter::fromTv(cec_opcode(opcode), operand));
        verifyOneButtonFor(action);
    }

    // Press and release as the TV sends them: repeats of a held key are one press, a new key
    // without a release in between lets the old one go, a release of another key is none.
    void pressesAndReleases_data()
    {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("tap") << Keys{{CEC_USER_CONTROL_CODE_DOWN, 0}, {CEC_USER_CONTROL_CODE_DOWN, 110}}
                             << QStringList{"press KEY_DOWN", "release KEY_DOWN"};
        QTest::newRow("held and repeated")
            << Keys{{CEC_USER_CONTROL_CODE_UP, 0}, {CEC_USER_CONTROL_CODE_UP, 0}, {CEC_USER_CONTROL_CODE_UP, 0},
                    {CEC_USER_CONTROL_CODE_UP, 900}}
            << QStringList{"press KEY_UP", "release KEY_UP"};
        QTest::newRow("another key without a release")
            << Keys{{CEC_USER_CONTROL_CODE_UP, 0}, {CEC_USER_CONTROL_CODE_LEFT, 0}, {CEC_USER_CONTROL_CODE_LEFT, 90}}
            << QStringList{"press KEY_UP", "release KEY_UP", "press KEY_LEFT", "release KEY_LEFT"};
        QTest::newRow("release of a key not held")
            << Keys{{CEC_USER_CONTROL_CODE_RIGHT, 0}, {CEC_USER_CONTROL_CODE_LEFT, 70}, {CEC_USER_CONTROL_CODE_RIGHT, 80}}
            << QStringList{"press KEY_RIGHT", "release KEY_RIGHT"};
        QTest::newRow("a key the program leaves alone keeps the hold")
            << Keys{{CEC_USER_CONTROL_CODE_DOWN, 0}, {CEC_USER_CONTROL_CODE_VOLUME_UP, 0},
                    {CEC_USER_CONTROL_CODE_DOWN, 0}, {CEC_USER_CONTROL_CODE_DOWN, 300}}
            << QStringList{"press KEY_DOWN", "release KEY_DOWN"};
    }
    void pressesAndReleases()
    {
        QFETCH(Keys, keys);
        QFETCH(QStringList, events);
        send(keys);
        QCOMPARE(eventsUpTo(), events);
    }

    // A TV that sends no release: the press still ends, before the layer's long press, so
    // OK is a press and nothing waits for a hold that can never end.
    void noReleaseIsAPress()
    {
        Screens *screens = new Screens;
        InputLayer layer{std::unique_ptr<ActionTarget>(screens)};
        connect(m_input.get(), &CecInput::buttonPressed, &layer, [&layer](const QByteArray &name) { layer.buttonPress(name); });
        connect(m_input.get(), &CecInput::buttonReleased, &layer, [&layer](const QByteArray &name) { layer.buttonRelease(name); });
        m_bus->key(CEC_USER_CONTROL_CODE_SELECT, 0);
        QTRY_COMPARE(m_events, (QStringList{"press KEY_OK", "release KEY_OK"}));
        QCOMPARE(screens->delivered, QList<Action>{InputAction::Select});
        // Past the layer's long press: no hold is left to end in one.
        QTest::qWait(InputLayer::longPressMs + 100);
        QCOMPARE(screens->delivered, QList<Action>{InputAction::Select});
    }

    // Once the TV has sent a release, a key it keeps repeating is held however slowly it
    // repeats (within the bus's limit): held OK becomes the long press. Before that, the
    // same slow repeats are taps.
    void slowRepeatsHoldOnceReleasesCame_data()
    {
        QTest::addColumn<bool>("releaseSeen");
        QTest::addColumn<QList<Action>>("delivered");
        QTest::newRow("releases seen") << true << QList<Action>{InputAction::SelectHeld};
        QTest::newRow("no release yet") << false << QList<Action>{InputAction::Select, InputAction::Select};
    }
    void slowRepeatsHoldOnceReleasesCame()
    {
        QFETCH(bool, releaseSeen);
        QFETCH(QList<Action>, delivered);
        m_input->setReleaseTimes(150, 600);
        if (releaseSeen) {
            send({{CEC_USER_CONTROL_CODE_UP, 0}, {CEC_USER_CONTROL_CODE_UP, 80}});
            QTRY_COMPARE(m_events.size(), 2);
        }
        Screens *screens = new Screens;
        InputLayer layer{std::unique_ptr<ActionTarget>(screens)};
        connect(m_input.get(), &CecInput::buttonPressed, &layer, [&layer](const QByteArray &name) { layer.buttonPress(name); });
        connect(m_input.get(), &CecInput::buttonReleased, &layer, [&layer](const QByteArray &name) { layer.buttonRelease(name); });
        // Held for 600 ms, repeated every 300 ms; the release comes only from a TV that sends them.
        m_bus->key(CEC_USER_CONTROL_CODE_SELECT, 0);
        QTest::qWait(300);
        m_bus->key(CEC_USER_CONTROL_CODE_SELECT, 0);
        QTest::qWait(300);
        if (releaseSeen)
            m_bus->key(CEC_USER_CONTROL_CODE_SELECT, 600);
        QTRY_VERIFY(!m_events.isEmpty() && m_events.last() == "release KEY_OK");
        QTest::qWait(200); // a last timed release, had the hold been cut
        QCOMPARE(screens->delivered, delivered);
    }
};

QTEST_MAIN(CecInputTest)
#include "CecInputTest.moc"
