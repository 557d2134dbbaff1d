/*
 * Checks what loading a channel list leaves behind: the stored groups, the recorded address and
 * text, the playing position, the toasts and the screen on top. The tests call the page directly
 * and send no keys. open() stores the sources and pushes the page, and load() starts one row and
 * waits until the page is idle or gone. Tests of failed or cancelled loads first store an earlier
 * load, take a snapshot with liveTvValues() and expect the same values afterwards. A fixture and a
 * local HTTP server are made anew for each run.
 */
#include "GroupsText.h"
#include "SourceScreensFixture.h"
#include "TestHttpServer.h"
#include "atv/ChannelListStore.h"
#include "atv/TvSettingPage.h"
#include "tool/Crypto.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

#include <QThreadPool>
#include "atv/ChannelListFetcher.h"

#include <QTcpServer>
#include <QtTest>

namespace {

// The first and third entries become one channel with two addresses, because "(HD)" and "#2" are
// dropped from the names. "[backup]" is dropped too, and the entry without a group-title goes to
// Undefined Group.
const QByteArray kM3u = "#EXTM3U\n"
                        "#EXTINF:-1 group-title=\"News\",Channel One (HD)\nrtsp://a/1\n"
                        "#EXTINF:-1,Channel Two [backup]\nrtsp://b/2\n"
                        "#EXTINF:-1 group-title=\"News\",Channel One #2\nrtsp://c/1\n";
// Written as group{channel=address|address}, with groups and addresses in the order in which the
// text first gives them.
const QString kM3uGroups = QStringLiteral("News{Channel One=rtsp://a/1|rtsp://c/1} Undefined Group{Channel Two=rtsp://b/2}");

// Two fields are a name and an address; with three, the middle one is the group.
const QByteArray kText = "Alpha,http://x/a\nBeta,Sport,http://x/b\n";
const QString kTextGroups = QStringLiteral("Undefined Group{Alpha=http://x/a} Sport{Beta=http://x/b}");

// Every Live TV value, as stored, so a test can tell whether anything changed.
QMap<QString, QString> liveTvValues(const Preferences &prefs)
{
    QMap<QString, QString> values;
    for (const QString &key : {PrefKeys::cachedChannelLists, PrefKeys::cachedUrl, PrefKeys::cachedContent,
                               PrefKeys::cachedNewChannelLists, PrefKeys::cachedMyChannelLists})
        values.insert(key, prefs.getRaw(key).value_or(QStringLiteral("<none>")));
    for (const QString &key : {PrefKeys::cachedPlayingMenuIndex, PrefKeys::cachedPlayingChannelIndex, PrefKeys::cachedTvState}) {
        const auto value = prefs.getInt(key);
        values.insert(key, value ? QString::number(*value) : QStringLiteral("<none>"));
    }
    return values;
}

// The state an earlier load left behind.
void storePreviousLoad(Preferences prefs)
{
    // The preferences come in by value, and the tests read the result through their own object, so
    // they rely on copies sharing one store.
    ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists,
                                 {{QStringLiteral("Old"), {{QStringLiteral("Old One"), QStringLiteral("Old"), {QStringLiteral("http://old/1")}}}}});
    prefs.setProtected(PrefKeys::cachedUrl, QStringLiteral("http://old/list"));
    prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("Old One,http://old/1"));
    // Neither position is 0, so a test can tell a kept value from one that was reset or removed.
    prefs.setInt(PrefKeys::cachedPlayingMenuIndex, 3);
    prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 4);
}

QString storedGroups(const Preferences &prefs)
{
    return groupsText(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists));
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, and QFETCH reads
// the columns by name, so the name and type must match addColumn. init() and cleanup() run around
// each row of a table, so no row sees the preferences or toasts of another.
class TvSettingLoadTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SourceScreensFixture> m_fx;
    std::unique_ptr<TestHttpServer> m_server;

    // The sources must be stored before the page is built, since it takes its rows from there. The
    // origin decides how a successful load ends: "home" opens the player in the page's place,
    // "menu" announces the change and closes the page. A closed page is deleted, so a test that
    // looks at it afterwards needs a QPointer.
    TvSettingPage *open(const QList<MyChannelList> &sources, const QString &origin)
    {
        ChannelListStore::saveSources(m_fx->prefs, sources);
        auto *page = new TvSettingPage(m_fx->context, origin);
        m_fx->nav->push(page);
        return page;
    }
    // Loads row `index` and waits until the screen is done with it (it may be gone).
    void load(TvSettingPage *page, int index)
    {
        // Turns null when the page is deleted, so the wait below never calls busy() on a page that
        // is gone.
        QPointer<TvSettingPage> guard(page);
        page->_changeChannelList(index);
        // The page has to be busy as soon as the call returns. Without this check a load that
        // never started would pass the wait below at once. A failure here leaves only this helper;
        // the calling test goes on.
        QVERIFY(page->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->busy(), 30000);
    }
    MyChannelList urlSource(const QString &path) const
    {
        return {QStringLiteral("web"), m_server->url(path).toString(), QStringLiteral("url")};
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<SourceScreensFixture>();
        m_server = std::make_unique<TestHttpServer>();
    }
    void cleanup()
    {
        m_server.reset();
        m_fx.reset();
    }

    void readsTheStoredSources()
    {
        const QList<MyChannelList> sources{{"a", "http://h/a", "url"}, {"b", "/x/b.m3u", "file"}};
        TvSettingPage *page = open(sources, "home");
        QVERIFY(page->ready());
        QCOMPARE(page->sources(), sources);
        QCOMPARE(page->names(), QStringList({"a", "b"}));
        // Nothing has been loaded yet, and -1 stands for no row in use.
        QCOMPARE(page->loadedIndex(), -1);
    }

    // The list in use is marked: the source recorded at its load, or for a list loaded
    // before sources were recorded, the address it came from.
    void marksTheListInUse()
    {
        const QList<MyChannelList> sources{{"a", "http://h/a", "url"}, {"old", "http://old/list", "url"}};
        storePreviousLoad(m_fx->prefs);
        QCOMPARE(open(sources, "home")->loadedIndex(), 1);
        const QString path = m_fx->writeFile("list.txt", kText);
        TvSettingPage *page = open({{"disk", path, "file"}, sources.at(1)}, "menu");
        load(page, 0);
        // The sources are now in the opposite order. The list loaded as row 0 is found at row 1,
        // so the mark follows the source and not its position.
        QCOMPARE(open({sources.at(1), {"disk", path, "file"}}, "home")->loadedIndex(), 1);
    }

    void fetchAndLoad_data()
    {
        QTest::addColumn<int>("status"); // 0: connection refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast"); // "" = loads
        QTest::addColumn<QString>("groups");
        QTest::newRow("200 with an M3U list") << 200 << kM3u << "" << kM3uGroups;
        QTest::newRow("200 with a text list") << 200 << kText << "" << kTextGroups;
        QTest::newRow("204") << 204 << QByteArray() << "The server answered 204: no list at this address" << "";
        // The body is a list that would load with status 200, so this row shows that the status
        // alone refuses it.
        QTest::newRow("404 with a list as body") << 404 << kM3u << "The server answered 404: no list at this address" << "";
        QTest::newRow("500") << 500 << QByteArray("oops") << "The server answered 500: it has a fault of its own; try again later" << "";
        QTest::newRow("200 with an empty body") << 200 << QByteArray() << "The server answered 200: no list at this address" << "";
        QTest::newRow("connection refused") << 0 << QByteArray()
                                            << "No connection: the server refused it; check the address's port and that the server runs" << "";
        QTest::newRow("200 with a web page") << 200 << QByteArray("<html><head><title>Router</title></head></html>")
                                             << "The address gave a web page, not a channel list; check the address" << "";
        QTest::newRow("200 without channels") << 200 << QByteArray("just some words") << "Get Channels Faild" << "";
        QTest::newRow("200 marked form that does not decrypt")
            << 200 << QByteArray("#tm3ut#,bm90IGEgY2lwaGVy") << "Get Channels Faild" << "";
    }
    void fetchAndLoad()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(QString, groups);
        m_fx->registerPlayer();
        // With old values in place, a failure can be seen to keep them and a success to replace or
        // remove them.
        storePreviousLoad(m_fx->prefs);
        TestHttpServer::Answer answer;
        answer.status = status;
        answer.body = body;
        m_server->setAnswer("/list.m3u", answer);
        // With status 0 the address is one that refuses connections, so the test server is not
        // used and its requests are not counted.
        const MyChannelList source{"web", status ? m_server->url("/list.m3u").toString() : SourceScreensFixture::refusedUrl(),
                                   "url"};
        TvSettingPage *page = open({source}, "home");
        // Taken after open(), which writes the source list itself; an earlier snapshot would
        // differ for that reason alone.
        const auto before = liveTvValues(m_fx->prefs);

        load(page, 0);

        if (status) {
            // One GET per load, for the error statuses too: no probe before it and no second try
            // after it.
            QCOMPARE(m_server->requestCount(), 1);
            QCOMPARE(m_server->requests().first().method, QByteArray("GET"));
        }
        QVERIFY(!LoadingOverlay::instance().shown());
        if (!toast.isEmpty()) {
            QCOMPARE(m_fx->toasts, QStringList{toast});
            // Holds one entry per toast, telling whether the loading overlay was up at that
            // moment. A single false means the overlay had gone before the message came.
            QCOMPARE(m_fx->overlayAtToast, QList<bool>{false});
            QCOMPARE(liveTvValues(m_fx->prefs), before);
            QCOMPARE(m_fx->nav->top(), page);
            return;
        }
        QVERIFY(m_fx->toasts.isEmpty());
        QCOMPARE(storedGroups(m_fx->prefs), groups);
        QCOMPARE(m_fx->prefs.getProtected(PrefKeys::cachedUrl), source.url);
        QCOMPARE(m_fx->prefs.getProtected(PrefKeys::cachedContent), QString::fromUtf8(body)); // as fetched
        // The old positions 3 and 4 belong to the list that was replaced, so they are removed and
        // not carried over to the new one.
        QVERIFY(!m_fx->prefs.getInt(PrefKeys::cachedPlayingMenuIndex));
        QVERIFY(!m_fx->prefs.getInt(PrefKeys::cachedPlayingChannelIndex));
        QCOMPARE(m_fx->prefs.getInt(PrefKeys::cachedTvState), std::optional<qint64>(1));
        // The player took the settings screen's place: Back leads home.
        QCOMPARE(m_fx->nav->depth(), 2);
        QCOMPARE(m_fx->nav->top()->objectName(), QStringLiteral("LiveTvPlayer"));
        // A load leaves the stored source list as it was.
        QCOMPARE(liveTvValues(m_fx->prefs).value(PrefKeys::cachedMyChannelLists), before.value(PrefKeys::cachedMyChannelLists));
    }

    // Entries that give no playable channel are counted and told once, as the list loads.
    void skippedEntriesAreTold_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("loads");
        // A is kept. B and D have schemes that are refused and C has no address, which makes
        // three.
        QTest::newRow("three skipped")
            << QByteArray("#EXTM3U\n#EXTINF:-1,A\nhttp://a\n#EXTINF:-1,B\nlavfi://b\n#EXTINF:-1,C\n\n#EXTINF:-1,D\nedl://d\n")
            << "3 channels skipped" << true;
        QTest::newRow("one skipped") << QByteArray("A,http://a\nB,fd://3\n") << "1 channel skipped" << true;
        // With nothing left to play the load fails, and the count is added to the failure message,
        // so there is still only one toast.
        QTest::newRow("all refused")
            << QByteArray("#EXTINF:-1,A\nlavfi://a\n#EXTINF:-1,B\nmemory://b\n") << "Get Channels Faild: 2 channels skipped" << false;
    }
    void skippedEntriesAreTold()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        QFETCH(bool, loads);
        m_fx->registerPlayer();
        TestHttpServer::Answer answer;
        answer.body = body;
        m_server->setAnswer("/list.m3u", answer);
        TvSettingPage *page = open({MyChannelList{"web", m_server->url("/list.m3u").toString(), "url"}}, "home");
        load(page, 0);
        QCOMPARE(m_fx->toasts, QStringList{toast});
        // No earlier load is stored in this test, so the key exists only if this load saved its
        // groups.
        QCOMPARE(m_fx->prefs.has(PrefKeys::cachedChannelLists), loads);
        QCOMPARE(m_fx->nav->top() != page, loads);
    }

    void encryptedFormKeepsTheTextAsFetched()
    {
        const QString plain = QString::fromUtf8(kText);
        const QByteArray marked = "#tm3ut#," + aesEncode(plain).toLatin1();
        TestHttpServer::Answer answer;
        answer.body = marked;
        m_server->setAnswer("/enc.txt", answer);
        TvSettingPage *page = open({urlSource("/enc.txt")}, "menu");
        load(page, 0);
        // The groups come from the decrypted text, while the recorded content below stays in the
        // marked form that the server sent.
        QCOMPARE(storedGroups(m_fx->prefs), kTextGroups);
        QCOMPARE(m_fx->prefs.getProtected(PrefKeys::cachedContent), QString::fromLatin1(marked));
    }

    void fileSources_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("bytes"); // "<missing>": the copy vanished
        QTest::addColumn<QString>("toast");
        QTest::newRow("file") << "file" << kText << "";
        QTest::newRow("stored without from") << "" << kText << "";
        QTest::newRow("empty file") << "file" << QByteArray() << "File Content Null";
        QTest::newRow("copy vanished") << "file" << QByteArray("<missing>")
                                       << "The list's file is gone or cannot be read; add the list again from its file";
        QTest::newRow("nothing parsable") << "file" << QByteArray("a;b;c") << "Get Channels Faild";
    }
    void fileSources()
    {
        QFETCH(QString, from);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, toast);
        storePreviousLoad(m_fx->prefs);
        // "<missing>" is a marker for the test and is never written: the source then names a file
        // that was not created. Empty bytes do create a file, of length 0, and give a different
        // message.
        const QString path = bytes == "<missing>" ? m_fx->path("gone.txt") : m_fx->writeFile("list.txt", bytes);
        TvSettingPage *page = open({{"disk", path, from}}, "menu");
        const auto before = liveTvValues(m_fx->prefs);
        load(page, 0);
        QVERIFY(!LoadingOverlay::instance().shown());
        if (!toast.isEmpty()) {
            QCOMPARE(m_fx->toasts, QStringList{toast});
            QCOMPARE(m_fx->overlayAtToast, QList<bool>{false});
            QCOMPARE(liveTvValues(m_fx->prefs), before);
            return;
        }
        QVERIFY(m_fx->toasts.isEmpty());
        QCOMPARE(storedGroups(m_fx->prefs), kTextGroups);
        // The player stops looking for updates of what was loaded before.
        QVERIFY(!m_fx->prefs.getRaw(PrefKeys::cachedUrl));
        QVERIFY(!m_fx->prefs.getRaw(PrefKeys::cachedContent));
        QVERIFY(!m_fx->prefs.getInt(PrefKeys::cachedPlayingMenuIndex));
    }

    // A list may name files on this machine only when it is itself a file here; refused
    // entries are counted and told.
    void localChannelsOnlyFromLocalLists_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("groups");
        QTest::newRow("downloaded") << true << "1 channel skipped" << "Undefined Group{Net=http://n/1}";
        QTest::newRow("file") << false << "" << "Undefined Group{Disk=$FILE; Net=http://n/1}";
    }
    void localChannelsOnlyFromLocalLists()
    {
        QFETCH(bool, download);
        QFETCH(QString, toast);
        QFETCH(QString, groups);
        // The file exists, so when the downloaded list loses this entry, a missing file is not the
        // reason.
        const QString video = m_fx->writeFile("video.ts", QByteArray("x"));
        const QByteArray list = "Disk," + video.toUtf8() + "\nNet,http://n/1\n";
        MyChannelList source{"disk", m_fx->writeFile("list.txt", list), "file"};
        if (download) {
            // Serves the same bytes that the local file holds, so the two rows differ only in
            // where the list comes from.
            m_server->setAnswer("/list.txt", {200, {}, list});
            source = {"web", m_server->url("/list.txt").toString(), "url"};
        }
        TvSettingPage *page = open({source}, "menu");
        load(page, 0);
        QVERIFY(!LoadingOverlay::instance().shown());
        QCOMPARE(m_fx->toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        // The path is known only here: the data slot runs before init() has made the fixture, so
        // its expected text carries $FILE instead.
        QCOMPARE(storedGroups(m_fx->prefs), groups.replace("$FILE", video));
    }

    void fromTheChannelMenuAnnouncesAndCloses()
    {
        // Declared before the subscription, whose handler counts through a reference to it, so it
        // outlives the handler.
        int announced = 0;
        const Subscription subscription =
            eventBus().subscribe<ChannelListsChangedEvent>([&](const ChannelListsChangedEvent &) { ++announced; });
        // The player is available here, so the depth of 1 below shows that a load from the menu
        // chose not to open it.
        m_fx->registerPlayer();
        TestHttpServer::Answer answer;
        answer.body = kM3u;
        m_server->setAnswer("/list.m3u", answer);
        QPointer<TvSettingPage> page = open({urlSource("/list.m3u")}, "menu");
        load(page, 0);
        QTRY_COMPARE(announced, 1);
        QCOMPARE(m_fx->nav->depth(), 1); // back to whoever opened it, no new player
        QCOMPARE(m_fx->nav->top()->objectName(), QStringLiteral("HomePage"));
        // State 1 is written for a load from the home screen; from the menu the value stays unset.
        QVERIFY(!m_fx->prefs.getInt(PrefKeys::cachedTvState));
        QCOMPARE(storedGroups(m_fx->prefs), kM3uGroups);
    }

    void playerNotThereYetIsReported()
    {
        TestHttpServer::Answer answer;
        answer.body = kM3u;
        m_server->setAnswer("/list.m3u", answer);
        TvSettingPage *page = open({urlSource("/list.m3u")}, "home");
        // No player is registered in this test. The groups and state 1 are stored all the same,
        // and the settings page stays on top because there is nothing to take its place.
        load(page, 0);
        QCOMPARE(m_fx->toasts, QStringList{"This section is not available yet"});
        QCOMPARE(m_fx->nav->top(), page);
        QCOMPARE(m_fx->prefs.getInt(PrefKeys::cachedTvState), std::optional<qint64>(1));
        QCOMPARE(storedGroups(m_fx->prefs), kM3uGroups);
    }

    // A server that never answers, or a list past the size limit, ends in words that say so,
    // and the spinner goes.
    void fetchLimitsAreTold_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("toast");
        QTest::newRow("server accepts and never answers") << true << "The server took too long to answer; try again later";
        QTest::newRow("list past the size limit") << false << "The answer is too large to be read";
    }
    void fetchLimitsAreTold()
    {
        QFETCH(bool, silent);
        QFETCH(QString, toast);
        // Pins the default of 15 seconds, which the test itself never waits for because it sets
        // shorter limits below.
        QCOMPARE(ChannelListFetcher::kConnectTimeoutMs, 15000);
        // Listens but never answers: the system completes the connection and nothing here reads
        // the request. Port 0 lets the system pick a free one.
        QTcpServer quiet;
        QVERIFY(quiet.listen(QHostAddress::LocalHost, 0));
        TestHttpServer::Answer answer;
        answer.body = kM3u + QByteArray(4096, '#');
        // Without a declared length the fetcher cannot refuse the answer from its header, so the
        // limit has to act on the bytes that arrive: more than 4096 against a limit of 1024.
        answer.omitContentLength = true;
        m_server->setAnswer("/big.m3u", answer);
        ChannelListFetcher fetcher(m_fx->context);
        fetcher.setTimeLimits(300, 300);
        fetcher.setSizeLimit(1024);
        // Keeps "not called yet" apart from "called with an empty text", which is how a failed
        // fetch reports back.
        std::optional<QString> result;
        fetcher.fetch(silent ? QStringLiteral("http://127.0.0.1:%1/tv.m3u").arg(quiet.serverPort())
                             : m_server->url("/big.m3u").toString(),
                      [&](const QString &text) { result = text; });
        QVERIFY(LoadingOverlay::instance().shown());
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(*result, QString());
        QCOMPARE(m_fx->toasts, QStringList{toast});
        QVERIFY(!LoadingOverlay::instance().shown());
    }

    void closingWhileFetchingWritesNothing()
    {
        storePreviousLoad(m_fx->prefs);
        TestHttpServer::Answer answer;
        answer.body = kM3u;
        answer.delayMs = 3000;
        m_server->setAnswer("/slow.m3u", answer);
        QPointer<TvSettingPage> page = open({urlSource("/slow.m3u")}, "home");
        const auto before = liveTvValues(m_fx->prefs);
        // Called directly, because load() would wait for the end of the load that this test has to
        // interrupt.
        page->_changeChannelList(0);
        QVERIFY(LoadingOverlay::instance().shown());
        m_fx->nav->pop();
        // Checked without a retry, so the overlay must go within pop() itself. The page is deleted
        // a little later, which is why the next check waits.
        QVERIFY(!LoadingOverlay::instance().shown());
        QTRY_VERIFY(!page);
        QCOMPARE(liveTvValues(m_fx->prefs), before);
        QVERIFY(m_fx->toasts.isEmpty());
    }

    void closingWhileParsingWritesNothing()
    {
        storePreviousLoad(m_fx->prefs);
        const QString path = m_fx->writeFile("list.txt", kText);
        QPointer<TvSettingPage> page = open({{"disk", path, "file"}}, "home");
        const auto before = liveTvValues(m_fx->prefs);
        page->_changeChannelList(0);
        // Closed before the event loop runs again, so no result of the parse can have reached the
        // page yet.
        page->close();
        QVERIFY(!LoadingOverlay::instance().shown());
        QTRY_VERIFY(!page);
        // Waits for the worker threads to finish, and the next line then delivers what they
        // queued. Without both, the comparison could run before a late result had its chance to
        // write.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(liveTvValues(m_fx->prefs), before);
        QVERIFY(m_fx->toasts.isEmpty());
    }

    void aSecondLoadIsIgnoredWhileBusy()
    {
        TestHttpServer::Answer answer;
        answer.body = kM3u;
        m_server->setAnswer("/list.m3u", answer);
        // Both sources point to the same server, so a second load would show up as a second
        // request. From the menu, the first load ends by closing the page, which brings the depth
        // back to 1.
        TvSettingPage *page = open({urlSource("/list.m3u"), urlSource("/other.m3u")}, "menu");
        page->_changeChannelList(0);
        page->_changeChannelList(1); // e.g. Select on the next row while the overlay shows
        QTRY_COMPARE(m_fx->nav->depth(), 1);
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(m_fx->prefs.getProtected(PrefKeys::cachedUrl), urlSource("/list.m3u").url);
    }

    void largeListLoads()
    {
        // 100,000 entries in 100 groups (the stall of the UI thread is measured in bench/).
        QByteArray text;
        // An entry takes at most 33 bytes, so 100,000 of them come to about 3.3 million and fit in
        // the 4 MiB reserved, without growing the buffer on the way.
        text.reserve(4 << 20);
        // The groups take turns: entries 0, 100, 200 and so on go to G0, which makes 1,000
        // channels a group, gathered from all over the text. The names all differ, so no two
        // entries merge into one channel.
        for (int i = 0; i < 100000; ++i)
            text += "Channel " + QByteArray::number(i) + ",G" + QByteArray::number(i % 100) + ",http://h/" +
                    QByteArray::number(i) + "\n";
        const QString path = m_fx->writeFile("big.txt", text);
        TvSettingPage *page = open({{"big", path, "file"}}, "menu");
        load(page, 0);
        const QList<ChannelList> groups = ChannelListStore::loadGroups(m_fx->prefs, PrefKeys::cachedChannelLists);
        QCOMPARE(groups.size(), 100);
        qsizetype channels = 0;
        for (const ChannelList &group : groups)
            channels += group.channels.size();
        // Summed over the groups, so an entry that was dropped or merged anywhere would show.
        QCOMPARE(channels, qsizetype(100000));
        QCOMPARE(groups.first().channels.first().urls, QStringList{"http://h/0"});
    }
};

QTEST_MAIN(TvSettingLoadTest)
#include "TvSettingLoadTest.moc"
