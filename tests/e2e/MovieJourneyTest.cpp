// A media server, keys only: add an Emby server from the Movies source settings and sign in,
// choose it, switch tabs, page a library by a held Down, search, open a film's detail, play
// it (the server hears of the start, the progress and the stop), and Back to home. The real
// binary against the media-server fixture; every key an X11 key event.
#include "DesktopSession.h"
#include "MediaClips.h"
#include "MediaServerFixture.h"

#include <QUrlQuery>

class MovieJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;
    std::unique_ptr<MediaServerFixture> m_server;

    void key(const QString &name) { m_desktop.key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }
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

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        m_server = std::make_unique<MediaServerFixture>();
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
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void journey()
    {
        // Home → Movies → Add Media → "Emby".
        key("Right");
        key("Return");
        QVERIFY(waitForLog("push MoviesSettingPage"));
        key("Return");
        QVERIFY(waitForLog("push ChoiceDialog"));
        key("Down");
        key("Return");
        QVERIFY(waitForLog("push MediaServerAddPage"));
        QTest::qWait(500);

        // Name, address, past the scheme to user and password; Return in a field saves.
        key("ctrl+a");
        m_desktop.type(QStringLiteral("Living room"));
        key("Down");
        m_desktop.type(m_server->address().mid(QStringLiteral("http://").size()));
        key("Down");
        key("Down");
        m_desktop.type(QStringLiteral("viewer"));
        key("Down");
        m_desktop.type(QStringLiteral("pass word"));
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("pop MediaServerAddPage"), qPrintable(m_desktop.log()));

        // The new source's card: Return chooses it and the movie home opens on "Films".
        QTest::qWait(800);
        key("Return");
        QVERIFY2(waitForLog("replace MoviesSettingPage with MovieHomePage"), qPrintable(m_desktop.log()));
        QVERIFY(serverSaw("ParentId=lib1"));

        // Tabs: Right to "Shows", Left back to "Films".
        QTest::qWait(800);
        key("Right");
        QVERIFY(serverSaw("ParentId=lib2"));
        key("Left");
        QTest::qWait(800);

        // Into the grid; a held Down runs to the end of the first page: page 2 is asked for.
        key("Down");
        m_desktop.grab();
        m_desktop.hold("Down", 2500);
        QVERIFY2(serverSaw("StartIndex=48"), qPrintable(m_desktop.log()));

        // Back to the tabs, Up to the search button, search a title.
        key("Escape");
        key("Up");
        key("Return");
        QVERIFY(waitForLog("push MovieSearchPage"));
        QTest::qWait(500);
        m_desktop.type(QStringLiteral("Film 0042"));
        key("Return");
        QVERIFY(serverSaw("SearchTerm=Film 0042"));
        QTest::qWait(500);

        // Down to the result, Return: its detail; Return on Play: the film plays.
        key("Down");
        key("Down");
        key("Return");
        QVERIFY2(waitForLog("push MovieDetailPage"), qPrintable(m_desktop.log()));
        QTest::qWait(1000);
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("push ServerVideoPlayer"), qPrintable(m_desktop.log()));
        QVERIFY(waitForLog("loaded"));
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath("/emby/Sessions/Playing"); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath("/emby/Sessions/Playing/Progress"); }, 15000));
        m_desktop.grab();

        // Back, Back, Back, Back: home; the server heard the stop.
        int mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop ServerVideoPlayer", mark));
        QVERIFY(QTest::qWaitFor([&] { return serverSawPath("/emby/Sessions/Playing/Stopped"); }, 5000));
        key("Escape");
        QVERIFY(waitForLog("pop MovieDetailPage", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MovieSearchPage", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MovieHomePage", mark));
        QVERIFY(m_desktop.running());
        QVERIFY(!m_desktop.logged(QStringLiteral("pass word")));
        QVERIFY(!m_desktop.logged(QString::fromLatin1(MediaServerFixture::token)));
    }
};

QTEST_MAIN(MovieJourneyTest)
#include "MovieJourneyTest.moc"
