/*
 * Exercises the add page and the code page by calling their methods and setting their properties,
 * without key presses. init() builds a fresh navigator with a home screen at the bottom, a server
 * and a responder that announces it, and leaves the responder's target in the environment for the
 * page's discovery. The tests that open the page read the outcome from the page, the navigator's
 * stack, m_result, or the requests and questions that the server and the responder received.
 */
#include "DiscoveryResponder.h"
#include "MediaServerFixture.h"
#include "RecordedScreen.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "main/Language.h"
#include "media_server/MediaServerAddPage.h"
#include "media_server/QuickConnect.h"
#include "media_server/QuickConnectPage.h"
#include "media_server/ServerDialect.h"
#include "media_server/ServerDiscovery.h"
#include "platform/store/PreferenceStore.h"

#include <QtTest>

// The media-server add screen without typing: a server found on the network fills the
// address, and where it takes codes the sign-in by code closes the screen with the record.
class ServerFindingTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MediaServerFixture> m_server;
    std::unique_ptr<DiscoveryResponder> m_responder;
    // Made anew by init() and deleted by hand in cleanup(), before the responder and the server
    // that its pages talk to.
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    // Built from m_prefs and m_nav, so init() can fill it only after both.
    ScreenContext m_context;
    std::optional<QVariant> m_result;

    // Returns at once, without waiting for a server to be found; the tests do their own waiting.
    // m_result stays empty until the page hands back a result.
    MediaServerAddPage *openAddPage(const QString &kind)
    {
        auto *page = new MediaServerAddPage(m_context, kind);
        m_nav->push(page, [this](const QVariant &result) { m_result = result; });
        return page;
    }
    // Counts how often the server was asked whether it takes codes; each comparison adds 0 or 1.
    // The path must match exactly, so a request with a prefix in front would not be counted.
    int codeChecks() const
    {
        int count = 0;
        for (const TestHttpServer::Request &request : m_server->server().requests())
            count += request.path == QLatin1String("/QuickConnect/Enabled");
        return count;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        // A screen below the add page, so that the page can be popped and a depth of 1 means that
        // only this screen is left.
        m_nav->push(new RecordedScreen(m_context, "Home", {}));
        // Findings about servers are held for the whole process by address, so one from an earlier
        // test could otherwise change the paths asked here.
        ServerDialect::forgetAll();
        m_server = std::make_unique<MediaServerFixture>(MediaServerFixture::Mode::Current);
        m_responder = std::make_unique<DiscoveryResponder>();
        m_responder->setAnswer("who is JellyfinServer?", DiscoveryResponder::reply(m_server->address(), "jf", "Den"));
        qputenv("TANDREL_DISCOVERY_TARGET", m_responder->target());
        m_result.reset();
    }
    void cleanup()
    {
        qunsetenv("TANDREL_DISCOVERY_TARGET");
        delete m_nav;
        m_responder.reset();
        m_server.reset();
        // The preferences are dropped before the directory that holds their database file is
        // removed.
        m_prefs = Preferences();
        m_dir.reset();
    }

    // Choosing a found server writes its address and name into the form and asks it about
    // codes; a name the user gave is kept.
    void choosingFillsTheForm_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("name");
        QTest::newRow("default name") << "" << "Den";
        QTest::newRow("name given") << "Upstairs" << "Upstairs";
    }
    void choosingFillsTheForm()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, name);
        m_server->enableQuickConnect();
        MediaServerAddPage *page = openAddPage("Jellyfin");
        // The name is given before a server is chosen, the order in which choosing could overwrite
        // it.
        if (!typedName.isEmpty())
            page->setProperty("name", typedName);
        QTRY_COMPARE(page->foundServers().size(), 1);
        const QVariantMap found = page->foundServers().at(0).toMap();
        QCOMPARE(found.value("name").toString(), QString("Den"));
        QCOMPARE(found.value("kind").toString(), QString("Jellyfin"));
        // The server does take codes, so a false here shows that being found is not enough: it is
        // asked only after it has been chosen.
        QVERIFY(!page->codeSignInOffered());
        // The spy has to exist before chooseServer(), which emits the signal during the call; the
        // count below is read without waiting.
        QSignalSpy chosen(page, &MediaServerAddPage::addressChosen);
        page->chooseServer(0);
        QCOMPARE(page->property("address").toString(), m_server->address());
        QCOMPARE(page->property("name").toString(), name);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), m_server->address());
        // Unlike the fields above, this depends on an answer from the server and has to be waited
        // for.
        QTRY_VERIFY(page->codeSignInOffered());
        page->chooseServer(5); // no such server: nothing changes
        QCOMPARE(page->property("address").toString(), m_server->address());
    }

    // The whole way without typing: found, chosen, code shown, approved, signed in.
    void signsInByCode()
    {
        m_server->enableQuickConnect();
        MediaServerAddPage *page = openAddPage("Jellyfin");
        QTRY_COMPARE(page->foundServers().size(), 1);
        page->chooseServer(0);
        QTRY_VERIFY(page->codeSignInOffered());
        // Pushes the code page within the call, so the navigator's top can be read at once.
        page->signInWithCode();
        auto *codes = m_nav->topAs<QuickConnectPage>();
        QVERIFY(codes);
        codes->quickConnect()->setPollMs(30);
        // The page opens before it has a code; the code comes with the server's answer.
        QTRY_VERIFY(!codes->code().isEmpty());
        QCOMPARE(codes->code(), m_server->quickConnectCode());
        QVERIFY(!codes->failed());
        QVERIFY(m_server->approveQuickConnect(codes->code()));
        QTRY_VERIFY(m_result.has_value());
        const NetworkFolder record = m_result->value<NetworkFolder>();
        QCOMPARE(record.token, m_server->currentToken());
        QCOMPARE(record.networkAddress, m_server->address());
        QCOMPARE(record.protocol, QString("Jellyfin"));
        QCOMPARE(record.name, QString("Den"));
        // Only the home screen is left: the sign-in has closed the code page and the add page
        // below it.
        QCOMPARE(m_nav->depth(), 1);
    }

    // Leaving the code screen stops the asking and leaves the form as it was.
    void leavingTheCodeStopsIt()
    {
        m_server->enableQuickConnect();
        MediaServerAddPage *page = openAddPage("Jellyfin");
        QTRY_COMPARE(page->foundServers().size(), 1);
        page->chooseServer(0);
        QTRY_VERIFY(page->codeSignInOffered());
        page->signInWithCode();
        auto *codes = m_nav->topAs<QuickConnectPage>();
        QVERIFY(codes);
        codes->quickConnect()->setPollMs(30);
        QTRY_VERIFY(!codes->code().isEmpty());
        // Kept as a copy because the code page is popped next and `codes` must not be used after
        // that.
        const QString code = codes->code();
        m_nav->pop();
        QCOMPARE(m_nav->top(), page);
        // Counted right after the pop. The approval is a direct call on the fixture and adds no
        // request, and 300 ms is ten poll periods of 30 ms, so polling that went on would raise
        // the count.
        const int requests = m_server->server().requestCount();
        m_server->approveQuickConnect(code);
        QTest::qWait(300);
        QCOMPARE(m_server->server().requestCount(), requests);
        // An approval that comes after the code page was left must not sign the user in.
        QVERIFY(!m_result.has_value());
    }

    // A server that does not take codes is not offered them; a typed address is asked
    // once it rests.
    void typedAddressIsAsked_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("codes on") << true;
        QTest::newRow("codes off") << false;
    }
    void typedAddressIsAsked()
    {
        QFETCH(bool, enabled);
        if (enabled)
            m_server->enableQuickConnect();
        MediaServerAddPage *page = openAddPage("Jellyfin");
        page->setProperty("address", m_server->address().mid(7)); // "127.0.0.1:port", the scheme chosen apart
        // Emitted by hand, since setting the property from here is not an edit in the form.
        emit page->formChanged();
        QTRY_COMPARE(codeChecks(), 1);
        QTRY_COMPARE(page->codeSignInOffered(), enabled);
        // Waits out the rest period with 200 ms to spare, so a second check still pending would
        // have been counted. One edit must cost one request.
        QTest::qWait(MediaServerAddPage::kAddressRestMs + 200);
        QCOMPARE(codeChecks(), 1);
        QCOMPARE(page->codeSignInOffered(), enabled);
        // Called in both rows: where codes are not offered it must do nothing, so the add page
        // stays on top only when `enabled` is false.
        page->signInWithCode();
        QCOMPARE(m_nav->top() == page, !enabled);
        if (!enabled)
            return;
        // Another address: no longer offered until that server has answered.
        page->setProperty("address", QStringLiteral("127.0.0.1:1"));
        emit page->formChanged();
        // Checked without waiting: the offer has to go as soon as the form changes, not when the
        // new address answers or fails.
        QVERIFY(!page->codeSignInOffered());
    }

    // The sign-in by code speaks Chinese as the rest of the screen does.
    void chineseTexts_data()
    {
        // The translation context and the English text together are the lookup key, so both must
        // match the source strings to the letter, the ellipsis included.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("button") << "ServerFinder" << "Sign in with a code" << "使用代码登录";
        QTest::newRow("found") << "ServerFinder" << "Servers On This Network" << "本网络上的服务器";
        QTest::newRow("looking") << "ServerFinder" << "Looking for servers on this network…" << "正在查找本网络上的服务器…";
        QTest::newRow("instruction") << "QuickConnectPage"
                                     << "On a device signed in to this server, open Quick Connect and enter this code"
                                     << "在已登录此服务器的设备上打开快速连接，输入此代码";
        QTest::newRow("refused") << "QuickConnect" << "This server does not take sign-in codes" << "此服务器不接受登录代码";
    }
    void chineseTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        Language::apply(true);
        // A text without a translation comes back in English, so a missing entry fails the
        // comparison.
        const QString translated = QCoreApplication::translate(context.toUtf8(), english.toUtf8());
        // The language applies to the whole application. It is set back before the comparison
        // because QCOMPARE returns from the test on failure, which would leave the later tests in
        // Chinese.
        Language::apply(false);
        QCOMPARE(translated, chinese);
    }

    // The discovery runs while the screen is open, not after.
    void discoveryFollowsTheScreen()
    {
        MediaServerAddPage *page = openAddPage("Emby");
        QVERIFY(page->discovery()->running());
        QTRY_VERIFY(m_responder->questionsHeard("who is EmbyServer?") >= 1);
        m_nav->pop();
        // A question already on its way gets time to arrive before the count is taken.
        QTest::qWait(50);
        const int heard = m_responder->questionsHeard("who is EmbyServer?");
        // Longer than one refresh period, so a discovery still running would have asked at least
        // once more.
        QTest::qWait(ServerDiscovery::kRefreshMs + 500);
        QCOMPARE(m_responder->questionsHeard("who is EmbyServer?"), heard);
    }
};

QTEST_MAIN(ServerFindingTest)
#include "ServerFindingTest.moc"
