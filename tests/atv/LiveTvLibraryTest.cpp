// The Live TV library against a list server on 127.0.0.1 and a store of its own: how often
// a list is fetched, the lineup it shares, favourites, the playing position, updates.
#include "GroupsText.h"
#include "TestHttpServer.h"
#include "atv/ChannelListStore.h"
#include "atv/LiveTvLibrary.h"
#include "main/Language.h"
#include "platform/store/PreferenceStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray kList = "#EXTM3U\n"
                         "#EXTINF:-1 group-title=\"News\",One\nhttp://x/1\n"
                         "#EXTINF:-1 group-title=\"News\",Two\nhttp://x/2\n";
// Shares no group, channel or address with kList, so a result shows at once which of the two texts
// it came from.
const QByteArray kChanged = "#EXTM3U\n#EXTINF:-1 group-title=\"Sport\",Three\nhttp://x/3\n";

} // namespace

// Each test, and each data row, gets a new store, server and library from init(). The helpers turn
// the library's callbacks into plain return values by running the event loop until the answer
// comes, so a test reads as a sequence of loads, checks and comparisons.
class LiveTvLibraryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Preferences m_prefs;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<LiveTvLibrary> m_library;
    // ChannelListsChangedEvents seen since init(), whoever published them.
    int m_announced = 0;
    Subscription m_listsChanged;

    QString url(const QString &path) const { return m_server->url(path).toString(); }
    // The third field is the kind of list: "url" here, "file" where a test loads from disk.
    MyChannelList source(const QString &path) const { return {QStringLiteral("List"), url(path), QStringLiteral("url")}; }

    void serve(const QString &path, const QByteArray &body)
    {
        TestHttpServer::Answer answer;
        answer.body = body;
        m_server->setAnswer(path, answer);
    }

    // Starts the call with a receiver and a callback that keeps the outcome, then waits for it.
    // The receiver lives only as long as this function, so each call has one of its own.
    LiveTvLibrary::Outcome waitFor(const std::function<void(QObject *, LiveTvLibrary::Done)> &call)
    {
        QObject receiver;
        std::optional<LiveTvLibrary::Outcome> outcome;
        call(&receiver, [&](const LiveTvLibrary::Outcome &o) { outcome = o; });
        // QTRY_VERIFY leaves the enclosing function with a plain return when it fails, which a
        // function with a result cannot do; the lambda gives it a void one to leave. The helper
        // then goes on, with the failure already recorded.
        [&] { QTRY_VERIFY(outcome.has_value()); }();
        return outcome.value_or(LiveTvLibrary::Outcome{});
    }
    // Loads as from Home unless told otherwise; newListReplacesTheHeldLineup shows the difference,
    // a load from the Menu being the one announced.
    LiveTvLibrary::Outcome load(const MyChannelList &list, LiveTvLibrary::LoadFrom from = LiveTvLibrary::LoadFrom::Home)
    {
        return waitFor([&](QObject *r, LiveTvLibrary::Done done) { m_library->load(list, from, r, std::move(done)); });
    }
    LiveTvLibrary::Outcome check(const QString &address)
    {
        return waitFor([&](QObject *r, LiveTvLibrary::Done done) { m_library->checkAddress(address, r, std::move(done)); });
    }

    // Waits until the callback has handed over a lineup; the state that comes with it is not
    // looked at.
    LiveTvLibrary::Lineup readLineup(QObject *receiver)
    {
        LiveTvLibrary::Lineup lineup;
        m_library->readLineup(QStringLiteral("Favourites"), receiver,
                              [&](const LiveTvLibrary::Lineup &read, LiveTvLibrary::LineupState) { lineup = read; });
        [&] { QTRY_VERIFY(lineup != nullptr); }();
        return lineup;
    }

    // Runs the player's update check; true when it found a change to offer. A check that
    // asks sees its answer, compared and parsed off the UI thread, through to the end.
    bool checkForUpdate(bool expectOffer = false)
    {
        QObject receiver;
        bool found = false;
        // Counted over all paths, to tell afterwards whether the check sent a request at all.
        const int before = m_server->requestCount();
        m_library->checkForUpdate(&receiver, [&] { found = true; });
        if (expectOffer) {
            [&] { QTRY_VERIFY_WITH_TIMEOUT(found, 20000); }();
            return found;
        }
        // No callback tells that nothing was found, so a quiet check gets a fixed time to send its
        // request.
        QTest::qWait(300);
        if (m_server->requestCount() > before) {
            // An answer may still be compared and parsed in the pool. Waiting for the pool and
            // then running the posted events lets an unexpected offer set found before it is
            // returned.
            idleThreadPool()->waitForDone();
            QCoreApplication::processEvents();
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        Language::apply(false);
        // Keeps code that looks up the documents folder through this variable inside the temporary
        // folder.
        qputenv("XDG_DOCUMENTS_DIR", m_dir.filePath(QStringLiteral("documents")).toUtf8());
    }

    void init()
    {
        // The static counter names a new file each time, p1.sqlite, then p2.sqlite, so nothing
        // stored by one test or data row is there for the next.
        static int stores = 0;
        m_prefs = Preferences(PreferenceStore::open(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++stores))));
        m_server = std::make_unique<TestHttpServer>();
        m_library = std::make_unique<LiveTvLibrary>(m_prefs, &EventBus::instance());
        m_announced = 0;
        // The bus is one for the whole process and outlives the library, so the subscription is
        // kept for cleanup() to cancel.
        m_listsChanged = EventBus::instance().subscribe<ChannelListsChangedEvent>([this](const ChannelListsChangedEvent &) {
            ++m_announced;
        });
        serve(QStringLiteral("/list.m3u"), kList);
    }
    void cleanup()
    {
        // Counting stops first, then the library goes while the server it asks is still there.
        m_listsChanged.cancel();
        m_library.reset();
        m_server.reset();
    }

    // Adding checks the list, loading uses that check, and the player's first check after a
    // load does not ask for what was just fetched; its next opening asks again.
    void oneFetchPerLoad_data()
    {
        QTest::addColumn<bool>("addedFirst");
        QTest::addColumn<int>("playerOpenings");
        QTest::addColumn<int>("fetches");
        QTest::newRow("loaded") << false << 0 << 1;
        QTest::newRow("added, then loaded") << true << 0 << 1;
        QTest::newRow("loaded, then the player opened") << false << 1 << 1;
        QTest::newRow("added, loaded, the player opened") << true << 1 << 1;
        QTest::newRow("the player opened again") << false << 2 << 2;
    }
    // Traced for "added, loaded, the player opened": the check fetches once, the load takes that
    // answer, the first opening skips its request, so 1. For "the player opened again": the load
    // fetches, the first opening skips, the second asks, so 2.
    void oneFetchPerLoad()
    {
        QFETCH(bool, addedFirst);
        QFETCH(int, playerOpenings);
        QFETCH(int, fetches);
        if (addedFirst)
            QVERIFY(check(url(QStringLiteral("/list.m3u"))).ok());
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        for (int i = 0; i < playerOpenings; ++i)
            QVERIFY(!checkForUpdate());
        QCOMPARE(m_server->requestCount(QStringLiteral("/list.m3u")), fetches);
        QCOMPARE(groupsText(ChannelListStore::loadGroups(m_prefs, PrefKeys::cachedChannelLists)),
                 QStringLiteral("News{One=http://x/1; Two=http://x/2}"));
        // The text is kept exactly as served, since later update checks are about whether the
        // served text has changed.
        QCOMPARE(m_prefs.getProtected(PrefKeys::cachedContent), QString::fromUtf8(kList));
        QCOMPARE(m_library->loadedSource(), url(QStringLiteral("/list.m3u")));
        // A finished load leaves 1 here; after a failed one the key is absent, as
        // failuresWriteNothing checks.
        QCOMPARE(m_prefs.getInt(PrefKeys::cachedTvState), std::optional<qint64>(1));
    }

    // A file added is loaded as it was imported: its copy is not read and parsed again.
    void fileLoadedFromItsImport()
    {
        const QString chosen = m_dir.filePath(QStringLiteral("chosen.m3u"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kList) == kList.size());
        file.close();
        QObject receiver;
        std::optional<ChannelListFileImport::Result> imported;
        m_library->importFile(chosen, &receiver, [&](const ChannelListFileImport::Result &r) { imported = r; });
        QTRY_VERIFY(imported.has_value());
        QCOMPARE(imported->outcome, ChannelListFileImport::Outcome::Imported);
        QFile copy(imported->copyPath);
        QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(kChanged) == kChanged.size());
        copy.close();
        QVERIFY(load({QStringLiteral("F"), imported->copyPath, QStringLiteral("file")}).ok());
        QCOMPARE(groupsText(ChannelListStore::loadGroups(m_prefs, PrefKeys::cachedChannelLists)),
                 QStringLiteral("News{One=http://x/1; Two=http://x/2}"));
        // A list from a file has no address to store; its source is the path of the copy, not of
        // the file chosen.
        QVERIFY(!m_prefs.has(PrefKeys::cachedUrl));
        QCOMPARE(m_library->loadedSource(), imported->copyPath);
    }

    // A checked address is the next load's only when it is that address.
    void anotherAddressIsFetched()
    {
        serve(QStringLiteral("/other.m3u"), kChanged);
        QVERIFY(check(url(QStringLiteral("/list.m3u"))).ok());
        QVERIFY(load(source(QStringLiteral("/other.m3u"))).ok());
        QCOMPARE(m_server->requestCount(QStringLiteral("/other.m3u")), 1);
        QCOMPARE(groupsText(ChannelListStore::loadGroups(m_prefs, PrefKeys::cachedChannelLists)),
                 QStringLiteral("Sport{Three=http://x/3}"));
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok()); // the check was dropped
        // One request came from the check and one from this load: loading the other address in
        // between gave up the checked answer.
        QCOMPARE(m_server->requestCount(QStringLiteral("/list.m3u")), 2);
    }

    // Three ways to fail, each with its own problem: the server refuses, the text holds no
    // channel, the file does not exist. The store is looked at after all three, so a write by one
    // of them would show.
    void failuresWriteNothing()
    {
        TestHttpServer::Answer missing;
        missing.status = 404;
        m_server->setAnswer(QStringLiteral("/gone.m3u"), missing);
        serve(QStringLiteral("/junk.m3u"), "no channels here");
        const LiveTvLibrary::Outcome gone = load(source(QStringLiteral("/gone.m3u")));
        QCOMPARE(gone.problem, LiveTvLibrary::Problem::FetchFailed);
        QVERIFY(!gone.fetchFailure.isEmpty());
        QCOMPARE(load(source(QStringLiteral("/junk.m3u"))).problem, LiveTvLibrary::Problem::NothingParsed);
        QCOMPARE(load({QStringLiteral("F"), m_dir.filePath(QStringLiteral("nowhere.m3u")), QStringLiteral("file")}).problem,
                 LiveTvLibrary::Problem::FileUnreadable);
        QVERIFY(!m_prefs.has(PrefKeys::cachedChannelLists));
        QVERIFY(!m_prefs.has(PrefKeys::cachedTvState));
    }

    // The load is cancelled before the event loop runs again, so its answer is certain to come
    // after the cancel.
    void cancelledLoadWritesNothing()
    {
        TestHttpServer::Answer slow;
        slow.body = kList;
        slow.delayMs = 500;
        m_server->setAnswer(QStringLiteral("/slow.m3u"), slow);
        QObject receiver;
        bool answered = false;
        m_library->load(source(QStringLiteral("/slow.m3u")), LiveTvLibrary::LoadFrom::Home, &receiver,
                        [&](const LiveTvLibrary::Outcome &) { answered = true; });
        m_library->cancel(&receiver);
        // Twice the server's delay of 500 ms, so an answer that was still wanted would have
        // arrived by now.
        QTest::qWait(1000);
        QVERIFY(!answered);
        QVERIFY(!m_prefs.has(PrefKeys::cachedChannelLists));
    }

    // Every screen that holds the lineup gets the one read; once none holds it, it is gone
    // and the next read comes from the store again.
    void lineupSharedWhileHeld()
    {
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        QObject player;
        QObject menu;
        LiveTvLibrary::Lineup first = readLineup(&player);
        QCOMPARE(groupsText(first->lists()), QStringLiteral("News{One=http://x/1; Two=http://x/2}"));
        // Written past the library, straight into the store: a second read of the store would
        // return "Behind", while the shared lineup still has the News group.
        ChannelListStore::saveGroups(m_prefs, PrefKeys::cachedChannelLists, {{QStringLiteral("Behind"), {}}});
        LiveTvLibrary::Lineup second = readLineup(&menu);
        QCOMPARE(second.get(), first.get());
        QVERIFY(m_library->lineupHeld());

        // A weak pointer does not keep the lineup alive, so it expires only if the two screens
        // were the last holders and the library keeps no owning pointer itself.
        std::weak_ptr<ChannelLineup> watched = first;
        first.reset();
        second.reset();
        QVERIFY(watched.expired());
        QVERIFY(!m_library->lineupHeld());
        QCOMPARE(groupsText(readLineup(&player)->lists()), QStringLiteral("Behind{}"));
    }

    // A new list (a load from the menu, an accepted update) is announced, and a screen
    // holding the old lineup does not hand it to the next reader.
    void newListReplacesTheHeldLineup()
    {
        serve(QStringLiteral("/other.m3u"), kChanged);
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        // The load from Home is not announced; only the one from the menu below counts.
        QCOMPARE(m_announced, 0);
        QObject player;
        const LiveTvLibrary::Lineup old = readLineup(&player);
        QVERIFY(load(source(QStringLiteral("/other.m3u")), LiveTvLibrary::LoadFrom::Menu).ok());
        QTRY_COMPARE(m_announced, 1);
        const LiveTvLibrary::Lineup fresh = readLineup(&player);
        // The old lineup is still held here, so the library could have handed it out again; a
        // different object shows that it did not.
        QVERIFY(fresh.get() != old.get());
        QCOMPARE(groupsText(fresh->lists()), QStringLiteral("Sport{Three=http://x/3}"));
    }

    // Favourites belong to the list they were chosen in: another list starts with none, and
    // loading the first again brings them back.
    void favouritesFollowTheLoadedList()
    {
        serve(QStringLiteral("/other.m3u"), kChanged);
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        QObject player;
        const LiveTvLibrary::Lineup held = readLineup(&player);
        // The change is made on a copy, so the held lineup can get the favourite only through
        // saveFavourites().
        ChannelLineup changed = *held;
        QVERIFY(changed.toggleFavourite(0, 1)); // Two
        m_library->saveFavourites(changed);
        QCOMPARE(m_library->favourites(), changed.favouriteKeys());
        QVERIFY(held->showsFavourites()); // the shared lineup has them too
        QCOMPARE(readLineup(&player).get(), held.get());

        QVERIFY(load(source(QStringLiteral("/other.m3u"))).ok());
        QCOMPARE(m_library->favourites(), QStringList());
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        QCOMPARE(m_library->favourites(), changed.favouriteKeys());
    }

    // With nothing stored the position is menu 1, channel 0: the menu index counts groups from 1
    // and the channel index counts from 0. A load puts a saved 3 and 4 back to that start.
    void positionStartsOverWithEachLoad()
    {
        QCOMPARE(m_library->playingPosition().menuIndex, 1);
        QCOMPARE(m_library->playingPosition().channelIndex, 0);
        m_library->savePlayingPosition(3, 4);
        QCOMPARE(m_prefs.getInt(PrefKeys::cachedPlayingMenuIndex), std::optional<qint64>(3));
        QCOMPARE(m_library->playingPosition().channelIndex, 4);
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        QCOMPARE(m_library->playingPosition().menuIndex, 1);
        QCOMPARE(m_library->playingPosition().channelIndex, 0);
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("servedLater");
        QTest::addColumn<bool>("offered");
        QTest::newRow("unchanged") << kList << false;
        QTest::newRow("changed") << kChanged << true;
        QTest::newRow("changed into nothing usable") << QByteArray("no channels") << false;
    }
    // The list is loaded, one check is used up, and only then does the server's text change, so
    // that the second check is the one that asks. Accepting must report the same as the offer:
    // with nothing pending acceptUpdate() returns false and changes nothing.
    void updateCheck()
    {
        QFETCH(QByteArray, servedLater);
        QFETCH(bool, offered);
        QVERIFY(load(source(QStringLiteral("/list.m3u"))).ok());
        QVERIFY(!checkForUpdate()); // the opening right after the load
        serve(QStringLiteral("/list.m3u"), servedLater);
        QCOMPARE(checkForUpdate(offered), offered);
        QCOMPARE(m_library->hasPendingUpdate(), offered);
        QCOMPARE(m_library->acceptUpdate(), offered);
        // The event may arrive through the event loop, hence the waiting form of the comparison.
        QTRY_COMPARE(m_announced, offered ? 1 : 0);
        QVERIFY(!m_library->hasPendingUpdate());
        QObject player;
        QCOMPARE(groupsText(readLineup(&player)->lists()), offered ? QStringLiteral("Sport{Three=http://x/3}")
                                                                    : QStringLiteral("News{One=http://x/1; Two=http://x/2}"));
        // Only an accepted update replaces the kept text. After an answer without channels it is
        // still kList, and so is the lineup.
        QCOMPARE(m_prefs.getProtected(PrefKeys::cachedContent), QString::fromUtf8(offered ? servedLater : kList));
    }
};

QTEST_MAIN(LiveTvLibraryTest)
#include "LiveTvLibraryTest.moc"
