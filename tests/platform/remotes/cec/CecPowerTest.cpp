#include "FakeMediaEngine.h"
#include "RecordingCecAdapter.h"

#include "platform/media/MediaEngineFactory.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"
#include "platform/remotes/cec/CecInput.h"
#include "platform/remotes/cec/CecLink.h"
#include "platform/remotes/cec/CecRemote.h"
#include "platform/store/PreferenceStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

#include <QtTest>

using namespace CEC;

// The power behaviour and the settings it follows, with the program's CEC parts as they are
// put together (link, input, policy) and a recording adapter on the bus.
class CecPowerTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_stores = 0;
    Preferences m_prefs;
    std::shared_ptr<RecordingCecAdapter::Bus> m_bus;
    std::unique_ptr<CecInput> m_input;
    std::unique_ptr<CecRemote> m_remote;
    QObject m_players;

    void makeRemote()
    {
        m_remote = std::make_unique<CecRemote>(m_input.get(), [bus = m_bus] {
            QMutexLocker lock(&bus->mutex);
            ++bus->made;
            return std::make_unique<RecordingCecAdapter>(bus);
        });
        m_remote->setLookAgainMs(20);
    }
    int made() const
    {
        QMutexLocker lock(&m_bus->mutex);
        return m_bus->made;
    }
    // Everything the link was asked before now, closing it.
    QStringList callsUntilClosed()
    {
        if (!m_remote->link())
            return m_bus->recorded();
        m_remote->link()->close(false);
        if (!QTest::qWaitFor([&] { return m_bus->recorded().endsWith(QStringLiteral("close")); }, 5000))
            return {QStringLiteral("never closed")};
        return m_bus->recorded();
    }
    FakeMediaEngine *newPlayer() { return static_cast<FakeMediaEngine *>(MediaEngineFactory::create(&m_players)); }

private Q_SLOTS:
    void initTestCase()
    {
        // The sessions below need no desktop bus.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("XDG_RUNTIME_DIR");
        MediaEngineFactory::install([](QObject *parent) { return new FakeMediaEngine(parent); });
    }
    void init()
    {
        m_prefs = Preferences(PreferenceStore::open(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_stores))));
        m_bus = std::make_shared<RecordingCecAdapter::Bus>();
        m_input = std::make_unique<CecInput>();
        makeRemote();
    }
    void cleanup()
    {
        m_remote.reset();
        m_input.reset();
        qDeleteAll(m_players.children());
        m_prefs = Preferences();
    }

    // The TV is claimed once per player, when it starts playing: not at each resume, and
    // again by whatever plays after the TV went to standby.
    void activeSourceWhenPlaybackStarts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("claims");
        QTest::newRow("opened, never playing") << QStringList{"player"} << 0;
        QTest::newRow("starts") << QStringList{"player", "play"} << 1;
        QTest::newRow("paused and resumed") << QStringList{"player", "play", "pause", "play"} << 1;
        QTest::newRow("resumed after the TV slept") << QStringList{"player", "play", "tv standby", "pause", "play"} << 2;
        QTest::newRow("a second player") << QStringList{"player", "play", "player", "play"} << 2;
    }
    void activeSourceWhenPlaybackStarts()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, claims);
        m_remote->start(m_prefs);
        QTRY_VERIFY(m_bus->isOpen());
        FakeMediaEngine *player = nullptr;
        for (const QString &step : steps) {
            if (step == "player")
                player = newPlayer();
            else if (step == "play")
                player->play();
            else if (step == "pause")
                player->pause();
            else if (step == "tv standby")
                m_bus->command(RecordingCecAdapter::fromTv(CEC_OPCODE_STANDBY));
            QCoreApplication::processEvents(); // a standby is handled before what follows it
        }
        QCOMPARE(callsUntilClosed().count(QStringLiteral("activeSource")), claims);
    }

    // The TV going to standby pauses what plays, through the player's own session (so the
    // player shows it paused); what is paused stays so; other devices' standby is theirs.
    void standbyPausesWhatPlays_data()
    {
        QTest::addColumn<int>("initiator");
        QTest::addColumn<int>("opcode");
        QTest::addColumn<QList<int>>("pauses"); // per session: playing, paused
        QTest::newRow("TV standby") << int(CECDEVICE_TV) << int(CEC_OPCODE_STANDBY) << QList<int>{1, 0};
        QTest::newRow("audio system standby") << int(CECDEVICE_AUDIOSYSTEM) << int(CEC_OPCODE_STANDBY) << QList<int>{0, 0};
        QTest::newRow("other message") << int(CECDEVICE_TV) << int(CEC_OPCODE_GIVE_DEVICE_POWER_STATUS) << QList<int>{0, 0};
    }
    void standbyPausesWhatPlays()
    {
        QFETCH(int, initiator);
        QFETCH(int, opcode);
        QFETCH(QList<int>, pauses);
        m_remote->start(m_prefs);
        QTRY_VERIFY(m_bus->isOpen());
        auto *playing = new MediaSession(&m_players);
        auto *paused = new MediaSession(&m_players);
        MprisService::publish(playing);
        MprisService::publish(paused);
        playing->setPlaying(true);
        QSignalSpy playingPaused(playing, &MediaSession::pauseRequested);
        QSignalSpy pausedPaused(paused, &MediaSession::pauseRequested);
        QSignalSpy pressed(m_input.get(), &CecInput::buttonPressed);
        m_bus->command(RecordingCecAdapter::fromTv(cec_opcode(opcode), -1, cec_logical_address(initiator)));
        // A key after it shows the message was handled.
        m_bus->key(CEC_USER_CONTROL_CODE_UP, 0);
        QVERIFY(pressed.wait());
        QCoreApplication::processEvents();
        QCOMPARE((QList<int>{int(playingPaused.count()), int(pausedPaused.count())}), pauses);
    }

    // Quitting puts the TV in standby only when the user asked for it and an adapter is open.
    void standbyOnQuit_data()
    {
        QTest::addColumn<int>("setting"); // -1: never set
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("asked") << 1 << true << QStringList{"open", "standby", "close"};
        QTest::newRow("not asked") << 0 << true << QStringList{"open", "close"};
        QTest::newRow("never set") << -1 << true << QStringList{"open", "close"};
        QTest::newRow("asked, no adapter") << 1 << false << QStringList{"open"};
    }
    void standbyOnQuit()
    {
        QFETCH(int, setting);
        QFETCH(bool, present);
        QFETCH(QStringList, calls);
        if (setting >= 0)
            m_prefs.setInt(PrefKeys::cecStandbyOnQuit, setting);
        m_bus->setPresent(present);
        m_remote->setLookAgainMs(60000);
        m_remote->start(m_prefs);
        QTRY_VERIFY(!m_bus->recorded().isEmpty());
        m_remote->quit();
        QCOMPARE(m_bus->recorded(), calls);
        QVERIFY(!m_remote->link());
    }

    // No adapter at start: it is looked for again, and one plugged in later works; one
    // unplugged is looked for again.
    void adapterLookedForAgain()
    {
        m_bus->setPresent(false);
        m_remote->start(m_prefs);
        QTRY_VERIFY(m_bus->recorded().count(QStringLiteral("open")) >= 2);
        QVERIFY(!m_bus->isOpen());
        m_bus->setPresent(true);
        QTRY_VERIFY(m_bus->isOpen());
        QSignalSpy pressed(m_input.get(), &CecInput::buttonPressed);
        m_bus->key(CEC_USER_CONTROL_CODE_DOWN, 0);
        QVERIFY(pressed.wait());
        QCOMPARE(pressed.first().first().toByteArray(), QByteArray("KEY_DOWN"));

        const qsizetype opensBefore = m_bus->recorded().count(QStringLiteral("open"));
        m_bus->unplug();
        QTRY_VERIFY(m_bus->recorded().count(QStringLiteral("open")) > opensBefore);
        QVERIFY(m_bus->recorded().contains(QStringLiteral("close")));
        QTRY_VERIFY(m_bus->isOpen());
    }

    // An adapter plugged in is found when its device appears, not only at the next round.
    void adapterFoundWhenPluggedIn()
    {
        QTemporaryDir devices;
        m_bus->setPresent(false);
        CecLink link(std::make_unique<RecordingCecAdapter>(m_bus));
        link.setLookAgainMs(600000);
        link.setDeviceFolder(devices.path());
        link.start();
        QTRY_COMPARE(m_bus->recorded(), QStringList{"open"});
        m_bus->setPresent(true);
        QFile node(devices.filePath(QStringLiteral("ttyACM0")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        QTRY_VERIFY_WITH_TIMEOUT(m_bus->isOpen(), 5000 + CecLink::deviceSettleMs);
        QCOMPARE(m_bus->recorded(), (QStringList{"open", "open"}));
    }

    // The setting turns the link on and off while the program runs; off, no adapter is
    // even looked for.
    void settingTurnsCecOnAndOff()
    {
        m_prefs.setInt(PrefKeys::cecEnabled, 0);
        m_remote->start(m_prefs);
        QCoreApplication::processEvents();
        QCOMPARE(made(), 0);
        QVERIFY(!m_remote->link());

        m_prefs.setInt(PrefKeys::cecEnabled, 1);
        EventBus::instance().publish(CecSettingsChangedEvent{});
        QTRY_VERIFY(m_bus->isOpen());
        QCOMPARE(made(), 1);

        m_prefs.setInt(PrefKeys::cecEnabled, 0);
        EventBus::instance().publish(CecSettingsChangedEvent{});
        QTRY_VERIFY(!m_remote->link());
        QTRY_COMPARE(m_bus->recorded(), (QStringList{"open", "close"}));
        QVERIFY(!m_bus->isOpen());
    }
};

QTEST_MAIN(CecPowerTest)
#include "CecPowerTest.moc"
