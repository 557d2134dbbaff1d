// A media server, keys only: add a server through the "Emby" entry of the Movies source
// settings and sign in, choose it, switch tabs, page a library by a held Down, search, open a
// film's detail, play it (the server hears of the start, the progress and the stop), and
// Back to home, or close the window while it plays, or close it right after Back. Once against an older server, once
// against one answering like Jellyfin 12. The real binary against the media-server fixture;
// every key an X11 key event.
#include "DesktopSession.h"
#include "MediaClips.h"
#include "MediaServerFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QUrlQuery>

#include <unistd.h>

class MovieJourneyTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DesktopSession> m_session;
    std::unique_ptr<MediaServerFixture> m_server;

    void key(const QString &name) { m_session->key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_session->waitForLog(text, from); }
    // The fixture saw a listing request whose query holds `part`.
    bool serverSaw(const QString &part)
    {
        return QTest::qWaitFor([&] {
            for (const auto &r : m_server->server().requests()) {
                if (QUrl::fromPercentEncoding(r.query.toUtf8()).contains(part))
                    return true;
            }
            return false;
        }, 10000);
    }

    bool serverSawPath(const QString &path)
    {
        for (const auto &r : m_server->server().requests()) {
            if (r.path == path)
                return true;
        }
        return false;
    }

    enum Ending { BackHome, CloseWhilePlaying, CloseAfterBack };

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
    }
    void cleanup()
    {
        if (m_session)
            m_session->stop();
        m_session.reset();
        m_server.reset();
    }

    void journey_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("prefix"); // of the paths the server takes
        QTest::addColumn<int>("ending");
        QTest::newRow("older server") << int(MediaServerFixture::Mode::Classic) << "/emby" << int(BackHome);
        QTest::newRow("Jellyfin 12 added as Emby") << int(MediaServerFixture::Mode::Current) << "" << int(CloseWhilePlaying);
        QTest::newRow("closed right after Back") << int(MediaServerFixture::Mode::Classic) << "/emby" << int(CloseAfterBack);
    }
    void journey()
    {
        QFETCH(int, mode);
        QFETCH(QString, prefix);
        QFETCH(int, ending);
        m_server = std::make_unique<MediaServerFixture>(MediaServerFixture::Mode(mode));
        m_server->setAccount("viewer", "pass word");
        QList<MediaServerFixture::Title> shows = MediaServerFixture::films(5, "Show");
        for (auto &show : shows)
            show.type = "Series";
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(120)},
                                {"lib2", "Shows", "tvshows", shows}});
        const QString user = QStringLiteral("/Users/") + MediaServerFixture::userId;
        m_server->setRawAnswer(user + "/Items/film00042", R"({"Id":"film00042","Name":"Film 0042","Overview":"A film.",)"
                               R"("Genres":["Drama"],"People":[],"MediaSources":[{"Id":"src42","MediaStreams":[]}],)"
                               R"("UserData":{"PlaybackPositionTicks":0,"IsFavorite":false}})");
        m_server->setRawAnswer("/Items/film00042/PlaybackInfo", R"({"MediaSources":[{"Id":"src42","MediaStreams":[]}],)"
                               R"("UserData":{"PlaybackPositionTicks":0},"PlaySessionId":"journey"})");
        m_server->setStreamFile(MediaClips::testPattern(30));
        m_session = std::make_unique<DesktopSession>();
        QVERIFY2(m_session->start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");

        // Home → Movies → Add Media → "Emby".
        m_session->openAddMedia(1);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForLog("push MediaServerAddPage"));
        QVERIFY(waitForLog("push OnScreenKeyboard"));
        QTest::qWait(500);

        // Name (typed into the keyboard that opens over it; Back closes that), address, past
        // the scheme to user and password; Return in a field saves.
        key("ctrl+a");
        m_session->type(QStringLiteral("Living room"));
        key("Escape");
        key("Down");
        m_session->type(m_server->address().mid(QStringLiteral("http://").size()));
        key("Down");
        key("Down");
        m_session->type(QStringLiteral("viewer"));
        key("Down");
        m_session->type(QStringLiteral("pass word"));
        m_session->grab();
        key("Return");
        QVERIFY2(waitForLog("pop MediaServerAddPage"), qPrintable(m_session->log()));

        // The new source's card: Return chooses it and the movie home opens on "Films".
        QTest::qWait(800);
        key("Return");
        QVERIFY2(waitForLog("replace MoviesSettingPage with MovieHomePage"), qPrintable(m_session->log()));
        QVERIFY(serverSaw("ParentId=lib1"));

        // Tabs: Right to "Shows", Left back to "Films".
        QTest::qWait(800);
        key("Right");
        QVERIFY(serverSaw("ParentId=lib2"));
        key("Left");
        QTest::qWait(800);

        // Into the grid; a held Down runs to the end of the first page: page 2 is asked for.
        key("Down");
        m_session->grab();
        m_session->hold("Down", 2500);
        QVERIFY2(serverSaw("StartIndex=48"), qPrintable(m_session->log()));

        // Back to the tabs, Up to the search button, search a title.
        key("Escape");
        key("Up");
        key("Return");
        QVERIFY(waitForLog("push MovieSearchPage"));
        QTest::qWait(500);
        m_session->type(QStringLiteral("Film 0042")); // into the keyboard over the field; Enter is Done
        key("Return");
        QVERIFY(serverSaw("SearchTerm=Film 0042"));
        QTest::qWait(500);

        // Down to the result, Return: its detail; Return on Play: the film plays.
        key("Down");
        key("Down");
        key("Return");
        QVERIFY2(waitForLog("push MovieDetailPage"), qPrintable(m_session->log()));
        QTest::qWait(1000);
        m_session->grab();
        if (ending == CloseAfterBack)
            m_server->setReportDelayMs(500); // the stop report waits behind the start's answer
        key("Return");
        QVERIFY2(waitForLog("push ServerVideoPlayer"), qPrintable(m_session->log()));
        QVERIFY(waitForLog("loaded"));
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath(prefix + "/Sessions/Playing"); }, 5000));

        if (ending == CloseAfterBack) {
            // Back, and the window closed at once: the player is gone but its stop report,
            // still queued, reaches the server before the program ends.
            DesktopSession::xdo({"key", "Escape"});
            DesktopSession::xdo({"key", "alt+F4"});
            QVERIFY2(m_session->waitForExit(10000), "the program still runs");
            QVERIFY(serverSawPath(prefix + "/Sessions/Playing/Stopped"));
            QVERIFY(waitForLog("pop ServerVideoPlayer"));
            return;
        }
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath(prefix + "/Sessions/Playing/Progress"); }, 15000));
        m_session->grab();

        if (ending == CloseWhilePlaying) {
            // Alt+F4 while the film plays: the server hears the stop, and the program is gone.
            DesktopSession::xdo({"key", "alt+F4"});
            QVERIFY(QTest::qWaitFor([&] { return serverSawPath(prefix + "/Sessions/Playing/Stopped"); }, 10000));
            QVERIFY2(m_session->waitForExit(10000), "the program still runs");
            QVERIFY(!m_session->logged(QString::fromLatin1(MediaServerFixture::token)));
            return;
        }

        // Back, Back, Back, Back: home; the server heard the stop.
        int mark = int(m_session->log().size());
        key("Escape");
        QVERIFY(waitForLog("pop ServerVideoPlayer", mark));
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath(prefix + "/Sessions/Playing/Stopped"); }, 5000));
        key("Escape");
        QVERIFY(waitForLog("pop MovieDetailPage", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MovieSearchPage", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MovieHomePage", mark));
        QVERIFY(m_session->running());
        QVERIFY(!m_session->logged(QStringLiteral("pass word")));
        QVERIFY(!m_session->logged(QString::fromLatin1(MediaServerFixture::token)));
    }

    // With a name server that takes queries and never answers, the vendor service's host
    // lookup never ends: closing the window still ends the program at once. The program runs
    // in a mount namespace of its own whose resolver configuration names such a server.
    void quitWithALookupPending()
    {
        if (geteuid() != 0 || QStandardPaths::findExecutable("unshare").isEmpty())
            QSKIP("needs root and unshare for a resolver of its own");
        QUdpSocket nameServer; // takes every query, answers none
        if (!nameServer.bind(QHostAddress(QStringLiteral("127.0.0.2")), 53))
            QSKIP("cannot take the name server's port");
        QTemporaryDir dir;
        QFile resolv(dir.filePath("resolv.conf"));
        QVERIFY(resolv.open(QIODevice::WriteOnly));
        // Each lookup held for minutes, far past any wait below: a program that waited for it
        // could not pass.
        resolv.write("nameserver 127.0.0.2\noptions timeout:30 attempts:5\n");
        resolv.close();
        const QString wrapper = dir.filePath("tandrel-own-resolver");
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nexec unshare -m --propagation private sh -c "
                                    "'mount --bind \"$1\" /etc/resolv.conf && exec \"$2\"' sh '%1' '%2'\n")
                         .arg(resolv.fileName(), QStringLiteral(TANDREL_BINARY))
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        qputenv("TANDREL_VENDOR_BASE_URL", "http://vendor.tandrel.test/api/v1/");
        m_session = std::make_unique<DesktopSession>();
        const bool started = m_session->start(wrapper);
        qunsetenv("TANDREL_VENDOR_BASE_URL");
        QVERIFY2(started, qPrintable(m_session->log()));
        QVERIFY2(QTest::qWaitFor([&] { return nameServer.hasPendingDatagrams(); }, 10000), "no lookup was asked for");
        QTest::qWait(3000); // the home screen has settled

        DesktopSession::xdo({"key", "alt+F4"});
        QVERIFY2(m_session->waitForExit(20000), "the program still runs");
        QCOMPARE(m_session->exitStatus(), QProcess::NormalExit);
    }
};

QTEST_MAIN(MovieJourneyTest)
#include "MovieJourneyTest.moc"
