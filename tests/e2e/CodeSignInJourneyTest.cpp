// A media server set up with no letter typed: Movies → add → "Jellyfin"; the server the
// test runs answers the LAN discovery, so it is listed on the add screen; choosing it fills
// the address, "Sign in with a code" shows the server's code, the test approves it as a
// signed-in device would, and the new source's movie home lists its library. The real
// binary; every key an X11 key event (arrows, Return, Escape only).
#include "DesktopSession.h"
#include "DiscoveryResponder.h"
#include "MediaServerFixture.h"

#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

class CodeSignInJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;
    std::unique_ptr<MediaServerFixture> m_server;
    std::unique_ptr<DiscoveryResponder> m_responder;

    void key(const QString &name) { m_desktop.key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }
    QString storePath() const { return m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"; }
    bool serverSaw(const QString &query, const QByteArray &token) const
    {
        return QTest::qWaitFor([&] {
            for (const auto &r : m_server->server().requests()) {
                if (r.query.contains(query) && r.header("Authorization").contains("Token=\"" + token + "\""))
                    return true;
            }
            return false;
        }, 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        m_server = std::make_unique<MediaServerFixture>(MediaServerFixture::Mode::Current);
        m_server->enableQuickConnect();
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(12)}});
        m_responder = std::make_unique<DiscoveryResponder>();
        m_responder->setAnswer("who is JellyfinServer?", DiscoveryResponder::reply(m_server->address(), "jf", "Den"));
        qputenv("TANDREL_DISCOVERY_TARGET", m_responder->target());
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void journey()
    {
        // Home → Movies → Add Media → "Jellyfin".
        m_desktop.openAddMedia(2);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForLog("push MediaServerAddPage"));
        QVERIFY(QTest::qWaitFor([this] { return m_responder->questionsHeard("who is JellyfinServer?") > 0; }, 10000));
        QVERIFY(m_responder->questionsHeard("who is EmbyServer?") > 0);
        QTest::qWait(800);

        // The server found has the first focus.
        m_desktop.grab();
        key("Return"); // the server found: its address and name are written in
        QTest::qWait(1500); // it is asked about codes
        const int mark = int(m_desktop.log().size());
        key("Down");
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("push QuickConnectPage", mark), qPrintable(m_desktop.log()));
        QVERIFY(QTest::qWaitFor([this] { return !m_server->quickConnectCode().isEmpty(); }, 10000));
        QTest::qWait(500);
        m_desktop.grab();

        // Escape leaves the code; the button opens a new one.
        key("Escape");
        QVERIFY(waitForLog("pop QuickConnectPage", mark));
        const QString first = m_server->quickConnectCode();
        key("Return");
        QVERIFY(QTest::qWaitFor([&] { return m_server->quickConnectCode() != first; }, 10000));

        // Approved on another device: the add screen closes with the new source.
        QVERIFY(m_server->approveQuickConnect(m_server->quickConnectCode()));
        QVERIFY2(waitForLog("pop MediaServerAddPage", mark), qPrintable(m_desktop.log()));

        // The new source's card: Return chooses it and its movie home lists the library.
        QTest::qWait(800);
        key("Return");
        QVERIFY2(waitForLog("replace MoviesSettingPage with MovieHomePage", mark), qPrintable(m_desktop.log()));
        const QByteArray token = m_server->currentToken().toLatin1();
        QVERIFY(serverSaw("ParentId=lib1", token));
        QTest::qWait(800);
        m_desktop.grab();

        Preferences prefs(PreferenceStore::open(storePath()));
        const auto list = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(list && list->size() == 1);
        QCOMPARE(list->at(0).name, std::optional<QString>("Den"));
        QCOMPARE(list->at(0).protocol, std::optional<QString>("Jellyfin"));
        QCOMPARE(list->at(0).networkAddress, std::optional(m_server->address()));
        QVERIFY(m_desktop.running());
        QVERIFY(!m_desktop.logged(QString::fromLatin1(token)));
        QVERIFY(!m_desktop.logged("s3cr3t"));
    }
};

QTEST_MAIN(CodeSignInJourneyTest)
#include "CodeSignInJourneyTest.moc"
