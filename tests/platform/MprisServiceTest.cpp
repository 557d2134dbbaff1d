// The desktop media controls' view of a player, through a real session bus (the suite runs
// under a private bus daemon). The client side runs on a thread of its own, as another
// program would: the service answers on this thread's event loop.
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisBus.h"
#include "platform/mpris/MprisService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Name and path come from the service's own constants, while the interface names below are spelled
// out, since clients know them from the MPRIS standard.
const QString kName = QString::fromLatin1(MprisService::busName);
const QString kPath = QString::fromLatin1(MprisService::objectPath);
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Runs a blocking client call on another thread while this one keeps answering.
template <typename F>
auto fromClient(F call) -> decltype(call())
{
    // The call needs a thread of its own: the service answers on this one, so a blocking call made
    // here would wait for itself.
    QFuture<decltype(call())> future = QtConcurrent::run(std::move(call));
    // `qWaitFor` runs the event loop, which lets the service answer. On a timeout the program
    // ends, because `result()` would otherwise block for good.
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, 20000))
        qFatal("the client call never returned");
    return future.result();
}

// The proxy is built inside the call as well, since its constructor may already ask the service to
// describe itself. An unknown property gives an invalid variant.
QVariant remoteProperty(const QString &interface, const char *name)
{
    return fromClient([interface, name] {
        QDBusInterface remote(kName, kPath, interface, QDBusConnection::sessionBus());
        return remote.property(name);
    });
}

QVariantMap metadata()
{
    // Read through Properties.Get: a{sv} arrives as an argument to take apart.
    const QVariant raw = fromClient([] {
        QDBusInterface properties(kName, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QDBusConnection::sessionBus());
        const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), kPlayer, QStringLiteral("Metadata"));
        // An error reply becomes an invalid variant, so a failed read shows up in the caller's
        // comparisons.
        return reply.isValid() ? reply.value().variant() : QVariant();
    });
    return qdbus_cast<QVariantMap>(raw.value<QDBusArgument>());
}

// Returns the error text of the reply, empty on success. Comparing with an empty string therefore
// checks that the call was accepted and prints the reason if not.
QString callPlayer(const QString &method, const QVariantList &args = {})
{
    return fromClient([method, args] {
        QDBusInterface player(kName, kPath, kPlayer, QDBusConnection::sessionBus());
        const QDBusMessage reply = player.callWithArgumentList(QDBus::Block, method, args);
        return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
    });
}

// Asks the bus itself and not the service, so it tells what other programs would find.
bool nameOwned()
{
    return fromClient([] { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kName).value(); });
}

// On the bus under its name, so clients can reach it.
bool published(const MprisService *service)
{
    // The service's own view comes first, then the bus's. The two can differ for a moment, and a
    // client needs the second.
    return QTest::qWaitFor([service] { return service->onBus(); }, 10000) && QTest::qWaitFor(nameOwned, 10000);
}

// A complete track that tests change where needed. Times are in microseconds, so the length is 180
// s, and the address carries a login so that a test can check it is removed.
MediaSession::Track song()
{
    MediaSession::Track track;
    track.id = QStringLiteral("3");
    track.title = QStringLiteral("Night Song");
    track.artist = QStringLiteral("The Band");
    track.album = QStringLiteral("Live");
    track.url = QStringLiteral("http://user:pw@127.0.0.1:5005/music/night.flac");
    track.lengthUs = 180'000'000;
    return track;
}

// Records PropertiesChanged and Seeked of the service as the desktop receives them.
class Listener : public QObject
{
    Q_OBJECT
public:
    // Only the player interface's changes are kept, in order of arrival, so a test can index them
    // by step.
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

    // True only if both subscriptions succeed. Signals arrive through this thread's event loop,
    // which is why tests retry instead of reading the lists at once.
    bool listen()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The slot's parameter types must match the signal's D-Bus signature, here a string, a map
        // and a string list, or the connection is refused.
        return bus.connect(kName, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                           this, SLOT(changed(QString, QVariantMap, QStringList)))
            && bus.connect(kName, kPath, kPlayer, QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
    }

public Q_SLOTS:
    void changed(const QString &interface, const QVariantMap &properties, const QStringList &)
    {
        // The same signal serves every interface on the object, and the first argument says which
        // one changed.
        if (interface == kPlayer)
            changes.append(properties);
    }
    void seeked(qlonglong position) { seeks.append(position); }
};

} // namespace

// Qt keeps one shared session bus connection per process, so the tests that change the environment
// come first, before anything connects. The others skip themselves if no bus address is set.
class MprisServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sessionBusComesOnlyFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("socket");
        // The folder's path is known only once the test runs, so the rows carry a marker that is
        // replaced there.
        QTest::addColumn<QString>("expected"); // "<socket>": the runtime folder's bus
        QTest::newRow("named address") << "unix:path=/tmp/x" << true << "unix:path=/tmp/x";
        // An empty address counts as none, and the runtime folder is tried next.
        QTest::newRow("runtime folder's bus") << "" << true << "<socket>";
        QTest::newRow("nothing: no bus") << "" << false << "";
        // There is no socket in this row, so once the autolaunch address is turned down nothing is
        // left and the result is empty.
        QTest::newRow("autolaunch is never used") << "autolaunch:" << false << "";
    }
    void sessionBusComesOnlyFromTheEnvironment()
    {
        QFETCH(QString, address);
        QFETCH(bool, socket);
        QFETCH(QString, expected);
        QTemporaryDir runtime;
        if (socket) {
            // A plain file is enough here: only the address text is compared, and nothing connects
            // to it.
            QFile bus(runtime.filePath("bus"));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        const QString found = MprisBus::sessionAddress();
        // Restored before the comparison, which returns from the function when it fails. A
        // variable that was unset comes back empty, and the skip checks below treat both alike.
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        QCOMPARE(found, expected == "<socket>" ? "unix:path=" + runtime.filePath("bus") : expected);
    }

    // First, before anything connected: without a bus a player opens silently.
    void withoutABusNothingIsAttemptedOrPrinted()
    {
        // An empty runtime folder, so neither of the two places names a bus.
        QTemporaryDir runtime;
        const QByteArray oldAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        // Any warning from here to the end of this test function fails it, which covers Qt's own
        // messages about a failed connection.
        QTest::failOnWarning(QRegularExpression(".*"));
        {
            // The block destroys the session and its service while there is still no bus, so the
            // teardown must be silent too.
            MediaSession session;
            session.setTrack(song());
            MprisService *service = MprisService::publish(&session);
            QCOMPARE(service->parent(), &session);
            // Gives an attempt put off to the event loop time to show itself.
            QTest::qWait(300);
            QVERIFY(!service->onBus());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", oldAddress);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        // Looking up a connection by name does not create it, so this checks that none was left
        // behind under that name.
        QVERIFY(!QDBusConnection(QStringLiteral("tandrel-mpris")).isConnected());
    }

    void desktopReadsWhatIsPlaying()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("run under dbus-run-session");
        MediaSession session;
        session.setTrack(song());
        session.setPlaying(true);
        session.setPosition(42'000'000);
        MprisService *service = MprisService::publish(&session);
        QVERIFY(published(service));

        QCOMPARE(remoteProperty(kRoot, "Identity").toString(), QStringLiteral("Tandrel"));
        QCOMPARE(remoteProperty(kRoot, "CanQuit").toBool(), false);
        QCOMPARE(remoteProperty(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Playing"));
        // Microseconds: 42 s into the 180 s track.
        QCOMPARE(remoteProperty(kPlayer, "Position").toLongLong(), 42'000'000);
        QCOMPARE(remoteProperty(kPlayer, "CanControl").toBool(), true);
        QCOMPARE(remoteProperty(kPlayer, "CanSeek").toBool(), true);

        const QVariantMap meta = metadata();
        QCOMPARE(meta.value("mpris:trackid").value<QDBusObjectPath>().path(), QStringLiteral("/org/mpris/MediaPlayer2/tandrel/track/3"));
        QCOMPARE(meta.value("xesam:title").toString(), QStringLiteral("Night Song"));
        // The standard wants a list of artists, so the single name arrives as a list of one.
        QCOMPARE(meta.value("xesam:artist").toStringList(), QStringList{QStringLiteral("The Band")});
        QCOMPARE(meta.value("xesam:album").toString(), QStringLiteral("Live"));
        QCOMPARE(meta.value("mpris:length").toLongLong(), 180'000'000);
        // The login in the track's address must not reach other programs on the bus; the rest of
        // the address is unchanged.
        QCOMPARE(meta.value("xesam:url").toString(), QStringLiteral("http://127.0.0.1:5005/music/night.flac"));

        session.setPlaying(false);
        // A track that is not playing counts as paused. Stopped needs the track to be gone, as the
        // next step shows.
        QCOMPARE(remoteProperty(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Paused"));
        session.setTrack({});
        QCOMPARE(remoteProperty(kPlayer, "PlaybackStatus").toString(), QStringLiteral("Stopped"));
        const QVariantMap empty = metadata();
        // Without a track the other keys are left out and not sent empty. The id remains, with the
        // path the standard reserves for "no track".
        QCOMPARE(empty.keys(), QStringList{QStringLiteral("mpris:trackid")});
        QCOMPARE(empty.value("mpris:trackid").value<QDBusObjectPath>().path(), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    }

    // An object path element may hold only ASCII letters, digits and underscores, so other
    // characters have to be written in those.
    void trackIdsBecomeValidObjectPaths_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("element");
        QTest::newRow("index") << "12" << "12";
        QTest::newRow("item id") << "a1B2" << "a1B2";
        // Each other byte becomes an underscore and two hex digits: "-" is 2D, a space 20. The
        // underscore is escaped as 5F too, so an id that already looks escaped cannot collide with
        // another.
        QTest::newRow("punctuation and spaces") << "x-1 y_2" << "x_2D1_20y_5F2";
        // The escape works on UTF-8 bytes, so this one letter gives two groups.
        QTest::newRow("non-Latin") << "é" << "_C3_A9";
    }
    void trackIdsBecomeValidObjectPaths()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("run under dbus-run-session");
        QFETCH(QString, id);
        QFETCH(QString, element);
        MediaSession session;
        MediaSession::Track track = song();
        track.id = id;
        session.setTrack(track);
        MprisService *service = MprisService::publish(&session);
        QVERIFY(published(service));
        // Valid, or the bus would have refused the whole Metadata.
        QCOMPARE(metadata().value("mpris:trackid").value<QDBusObjectPath>().path(),
                 "/org/mpris/MediaPlayer2/tandrel/track/" + element);
    }

    void controlsReachThePlayer_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("request"); // the session signal expected; empty: none
        QTest::addColumn<qlonglong>("value");
        // Matches the id "3" of `song()`, so a request naming this path means the track now
        // playing.
        const QVariant current = QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/tandrel/track/3"));
        const QVariant other = QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/tandrel/track/4"));
        QTest::newRow("PlayPause") << "PlayPause" << QVariantList{} << "playPauseRequested" << 0LL;
        QTest::newRow("Play") << "Play" << QVariantList{} << "playRequested" << 0LL;
        QTest::newRow("Pause") << "Pause" << QVariantList{} << "pauseRequested" << 0LL;
        QTest::newRow("Stop") << "Stop" << QVariantList{} << "stopRequested" << 0LL;
        QTest::newRow("Next, there is one") << "Next" << QVariantList{} << "nextRequested" << 0LL;
        // The session is set up with a next but no previous item, so this call must be dropped.
        QTest::newRow("Previous, there is none") << "Previous" << QVariantList{} << "" << 0LL;
        QTest::newRow("Seek forward") << "Seek" << QVariantList{qlonglong(10'000'000)} << "seekRequested" << 10'000'000LL;
        // Seek takes an offset and not a position, so a negative value goes back, here by 5 s.
        QTest::newRow("Seek back") << "Seek" << QVariantList{qlonglong(-5'000'000)} << "seekRequested" << -5'000'000LL;
        QTest::newRow("SetPosition") << "SetPosition" << QVariantList{current, qlonglong(42'000'000)} << "setPositionRequested"
                                     << 42'000'000LL;
        // A request that names another track came too late, after a track change, and must not
        // move the current one.
        QTest::newRow("SetPosition, other track") << "SetPosition" << QVariantList{other, qlonglong(42'000'000)} << "" << 0LL;
        // 200 s lies beyond the 180 s length and is ignored, not cut down to the end.
        QTest::newRow("SetPosition, past the end") << "SetPosition" << QVariantList{current, qlonglong(200'000'000)} << "" << 0LL;
    }
    void controlsReachThePlayer()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("run under dbus-run-session");
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, request);
        QFETCH(qlonglong, value);

        MediaSession session;
        session.setTrack(song());
        session.setNavigation(true, false);
        MprisService *service = MprisService::publish(&session);
        QVERIFY(published(service));

        // Every request signal is watched: exactly the expected one fires, once.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject &meta = MediaSession::staticMetaObject;
        QSignalSpy *expected = nullptr;
        // Starting at `methodOffset` skips the signals inherited from QObject. The name's ending
        // then picks the requests and leaves out the session's other signals.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod signal = meta.method(i);
            if (signal.methodType() != QMetaMethod::Signal || !signal.name().endsWith("Requested"))
                continue;
            spies.push_back(std::make_unique<QSignalSpy>(&session, signal));
            if (signal.name() == request.toLatin1())
                expected = spies.back().get();
        }
        // Fails when a request signal is added or renamed, so that it is not left unwatched
        // without notice.
        QCOMPARE(spies.size(), size_t(8));
        // A misspelled name in a row would leave `expected` null and make the row look like one
        // that expects nothing.
        QVERIFY(request.isEmpty() || expected);

        // Ignored requests must also return without an error. The service handles the call on this
        // thread before it replies, so the spies are complete once this returns.
        QCOMPARE(callPlayer(method, args), QString());
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), spy.get() == expected ? 1 : 0);
        // Signals without parameters have nothing to compare, so the 0 in their rows is not used.
        if (expected && !expected->at(0).isEmpty())
            QCOMPARE(expected->at(0).at(0).toLongLong(), value);
    }

    void changesAreAnnouncedOnlyWhenTheyHappen()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("run under dbus-run-session");
        MediaSession session;
        session.setTrack(song());
        MprisService *service = MprisService::publish(&session);
        QVERIFY(published(service));
        // Listening starts after the service is published, so the counts below begin at 0.
        Listener listener;
        QVERIFY(listener.listen());

        session.setPlaying(true);
        QTRY_COMPARE(listener.changes.size(), 1);
        QCOMPARE(listener.changes.at(0), (QVariantMap{{"PlaybackStatus", "Playing"}}));

        session.setNavigation(true, true);
        QTRY_COMPARE(listener.changes.size(), 2);
        // Both flags change in one call and must come as one announcement, not two.
        QCOMPARE(listener.changes.at(1), (QVariantMap{{"CanGoNext", true}, {"CanGoPrevious", true}}));

        MediaSession::Track next = song();
        next.id = QStringLiteral("4");
        next.title = QStringLiteral("Morning Song");
        session.setTrack(next);
        QTRY_COMPARE(listener.changes.size(), 3);
        // Metadata is a single property and is sent whole, even though only the id and the title
        // differ.
        QCOMPARE(listener.changes.at(2).keys(), QStringList{QStringLiteral("Metadata")});
        const QVariantMap meta = qdbus_cast<QVariantMap>(listener.changes.at(2).value("Metadata").value<QDBusArgument>());
        QCOMPARE(meta.value("xesam:title").toString(), QStringLiteral("Morning Song"));

        // Seeked carries the new position and not the distance: 61 s.
        session.announceSeek(61'000'000);
        QTRY_COMPARE(listener.seeks, QList<qlonglong>{61'000'000});
        // Moving on by itself is not announced: Position is read when wanted.
        session.setPosition(62'000'000);
        // The absence of a signal cannot be waited for, so a fixed time passes before the counts
        // are checked again.
        QTest::qWait(200);
        QCOMPARE(listener.changes.size(), 3);
        QCOMPARE(listener.seeks.size(), 1);
    }

    void theNewestPlayerIsShownAndTheNameGoesWithTheLast()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("run under dbus-run-session");
        // Held by pointer so that each session, and the service it owns, can be ended at a chosen
        // moment.
        auto first = std::make_unique<MediaSession>();
        first->setTrack(song());
        MprisService *firstService = MprisService::publish(first.get());
        QVERIFY(published(firstService));

        // A player replacing another overlaps it for a moment.
        auto second = std::make_unique<MediaSession>();
        MediaSession::Track other = song();
        other.title = QStringLiteral("Second");
        second->setTrack(other);
        MprisService *secondService = MprisService::publish(second.get());
        // Checked without waiting: the change of player happens within `publish`, and the older
        // service has stepped back by the time it returns.
        QVERIFY(secondService->onBus());
        QVERIFY(!firstService->onBus());
        QCOMPARE(metadata().value("xesam:title").toString(), QStringLiteral("Second"));

        second.reset();
        // Destroying the second session takes its service along, and the older player is back at
        // once, with its own track.
        QVERIFY(firstService->onBus());
        QCOMPARE(metadata().value("xesam:title").toString(), QStringLiteral("Night Song"));
        QVERIFY(nameOwned());

        first.reset();
        // Retried, because the bus may learn of the released name slightly later.
        QTRY_VERIFY(!nameOwned());
    }
};

QTEST_GUILESS_MAIN(MprisServiceTest)
#include "MprisServiceTest.moc"
