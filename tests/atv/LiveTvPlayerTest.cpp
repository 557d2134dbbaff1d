/*
 * Drives a live player through its actions and compares the channel, address, toasts, requests and
 * stored position that follow. Each test gets a new fixture, writes its lists and preferences into
 * it and only then calls open(), since the player reads them on opening. By default the engine is
 * a double that records the addresses and headers it is given; tests that set realEngine play
 * clips from the local server through mpv. Reading, opening and checking finish later than the
 * call that starts them, so tests wait for a result, or let a fixed time pass to show that nothing
 * happens.
 */
#include "LiveTvFixture.h"

#include "atv/ChannelListParser.h"
#include "atv/ChannelListReloadDialog.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/Toast.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {
constexpr int kWait = 20000; // a loaded machine starts mpv slowly
}

class LiveTvPlayerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<LiveTvFixture> f;

    // Returns once the lists have been read, whether or not they were usable, so a test can look
    // at the channel or at failed() at once. On a timeout it only warns and still returns the
    // player, leaving the test's own checks to fail.
    LiveTvPlayer *open()
    {
        auto *player = new LiveTvPlayer(f->context);
        // Set before the push so that the first channel's box is already short; the test of the
        // box sets its own time.
        player->setNameBoxDurationMs(50);
        f->navigator.push(player);
        // The lists are read off the UI thread.
        if (!QTest::qWaitFor([player] { return player->listsRead(); }, kWait))
            qWarning("the player did not read its lists");
        return player;
    }
    // Drops the result of handleAction(); a test that cares whether an action was taken calls it
    // directly.
    static void press(LiveTvPlayer *p, Action action) { p->handleAction(action); }
    // The menu index comes first, the channel index second, and -1 stands for a key that is not
    // stored. The first channel of the first group is (1, 0).
    QPair<int, int> stored() const
    {
        return {int(f->prefs.getInt(PrefKeys::cachedPlayingMenuIndex, -1)),
                int(f->prefs.getInt(PrefKeys::cachedPlayingChannelIndex, -1))};
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LiveTvFixture>(); }
    void cleanup() { f.reset(); }

    void failingAddressesFallThroughSilently()
    {
        f->realEngine = true; // what a real stream does
        f->store({{"News", {{"One", {"/missing1", "/b.ts", "/c.ts"}}}}});
        // Connected before the player opens, so a toast shown during the opening would be counted.
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        LiveTvPlayer *player = open();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), kWait);
        QCOMPARE(player->sourceIndex(), 1);
        QCOMPARE(player->currentUrl(), f->url("/b.ts"));
        QVERIFY(!player->loadingShown());
        QCOMPARE(toasts.size(), 0);
        QCOMPARE(f->requestsFor("/c.ts"), 0);
    }

    void allAddressesFailingStopAfterTheLast()
    {
        f->realEngine = true; // what a real stream does
        f->store({{"News", {{"One", {"/missing1", "/missing2", "/missing3"}}}}});
        LiveTvPlayer *player = open();
        QTRY_COMPARE_WITH_TIMEOUT(player->sourceIndex(), 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(f->requestsFor("/missing3") >= 1, kWait);
        QTest::qWait(1500); // the engine's own retries of the last address settle
        // Counted over all paths, so both another try of the last address and a return to
        // /missing1 would change it.
        const int requests = f->server.requestCount();
        QTest::qWait(1500);
        QCOMPARE(f->server.requestCount(), requests); // nothing more is tried
        QCOMPARE(player->sourceIndex(), 2);
    }

    // Headers a list gives a channel reach its server through the real engine, in place of
    // the fixed User-Agent; a channel without them is asked with the fixed one, and the
    // "|…" part never reaches the server as part of the address.
    void channelHeadersReachTheServer()
    {
        f->realEngine = true;
        // Built as list text and run through the parser, because the fixture's layout has only
        // names and paths. One channel gives its headers in both ways, the referrer on a line of
        // its own and the User-Agent behind the address.
        const QString list = "#EXTM3U\n"
                             "#EXTINF:-1,Own\n"
                             "#EXTVLCOPT:http-referrer=http://portal.test/watch\n" +
                             f->url("/a.ts") + "|User-Agent=SetTopBox%2F3.1 (Linux, arm)\n"
                                               "#EXTINF:-1,Plain\n" +
                             f->url("/b.ts") + "\n";
        ChannelListStore::saveGroups(f->prefs, PrefKeys::cachedChannelLists, ChannelListParser::parse(list, "G"));
        LiveTvPlayer *player = open();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), kWait);
        press(player, InputAction::Down);
        QTRY_VERIFY_WITH_TIMEOUT(f->requestsFor("/b.ts") >= 1, kWait);

        int own = 0, plain = 0;
        // The engine may ask for one stream more than once, so each request is checked and the
        // counters only require one or more per channel.
        for (const TestHttpServer::Request &request : f->server.requests()) {
            QVERIFY2(!request.query.contains('|') && !request.path.contains('|'), qPrintable(request.path + request.query));
            if (request.path == "/a.ts") {
                ++own;
                // The value arrives decoded, with %2F turned into a slash, and whole: the space
                // and the comma inside it do not end it.
                QCOMPARE(request.header("User-Agent"), QByteArray("SetTopBox/3.1 (Linux, arm)"));
                QCOMPARE(request.header("Referer"), QByteArray("http://portal.test/watch"));
            } else if (request.path == "/b.ts") {
                ++plain;
                QCOMPARE(request.header("User-Agent"), LiveTvPlayer::userAgent.toUtf8());
                // The first channel's referrer must not stay behind in the engine when the next
                // channel opens.
                QCOMPARE(request.header("Referer"), QByteArray());
            }
        }
        QVERIFY(own >= 1 && plain >= 1);
    }

    // The channels of all groups form one ring, a1, a2, b1. Each step also stores the new
    // position, and going up into a group lands on its last channel: from b1 at (2, 0) to a2 at
    // (1, 1).
    void channelsWrapAcrossGroups()
    {
        f->store({{"A", {{"a1", {"/a.ts"}}, {"a2", {"/b.ts"}}}}, {"B", {{"b1", {"/c.ts"}}}}});
        f->prefs.setInt(PrefKeys::cachedPlayingMenuIndex, 2);
        f->prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 0);
        LiveTvPlayer *player = open();
        QCOMPARE(player->channelName(), QStringLiteral("b1"));

        press(player, InputAction::Down); // last of the last group -> first of the first
        QCOMPARE(player->channelName(), QStringLiteral("a1"));
        QCOMPARE(stored(), qMakePair(1, 0));
        press(player, InputAction::Up); // and back
        QCOMPARE(player->channelName(), QStringLiteral("b1"));
        QCOMPARE(stored(), qMakePair(2, 0));
        press(player, InputAction::Up);
        QCOMPARE(player->channelName(), QStringLiteral("a2"));
        QCOMPARE(stored(), qMakePair(1, 1));
        QTRY_VERIFY(player->engine()->playing());
        // Only the last address is compared, which leaves open how many of the channels passed on
        // the way were opened.
        QCOMPARE(f->fake->addresses.last(), f->url("/b.ts"));
        QCOMPARE(f->fake->headers.last(), (MediaHeaders{{"User-Agent", LiveTvPlayer::userAgent}}));
    }

    void restoresStoredPosition_data()
    {
        QTest::addColumn<int>("menu"); // -1: not stored
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing stored") << -1 << -1 << "a1";
        QTest::newRow("stored position") << 2 << 1 << "b2";
        QTest::newRow("group beyond the list") << 3 << 0 << "a1";
        QTest::newRow("channel beyond its group") << 2 << 7 << "b1";
        QTest::newRow("group position 0") << 0 << 0 << "a1";
    }
    // A position that does not fit falls back as little as needed. With menu 2 and channel 7,
    // group B exists but has two channels, so its first, b1, plays; with menu 3 or 0 there is no
    // such group and a1 plays.
    void restoresStoredPosition()
    {
        QFETCH(int, menu);
        QFETCH(int, channel);
        QFETCH(QString, expected);
        f->store({{"A", {{"a1", {"/a.ts"}}}}, {"B", {{"b1", {"/b.ts"}}, {"b2", {"/c.ts"}}}}});
        // For -1 neither key is written, which is the state after a fresh load.
        if (menu >= 0) {
            f->prefs.setInt(PrefKeys::cachedPlayingMenuIndex, menu);
            f->prefs.setInt(PrefKeys::cachedPlayingChannelIndex, channel);
        }
        LiveTvPlayer *player = open();
        QCOMPARE(player->channelName(), expected);
    }

    // The end of a stream acts like a step down, and the new position is stored just as after a
    // key press.
    void streamEndMovesToTheNextChannel()
    {
        f->realEngine = true; // what a real stream does
        TestHttpServer::Answer shortClip;
        shortClip.filePath = MediaClips::testPattern(1);
        f->server.setAnswer("/short.ts", shortClip);
        f->store({{"A", {{"a1", {"/short.ts"}}, {"a2", {"/b.ts"}}}}});
        LiveTvPlayer *player = open();
        QTRY_COMPARE_WITH_TIMEOUT(player->channelName(), QStringLiteral("a2"), kWait);
        QCOMPARE(stored(), qMakePair(1, 1));
    }

    // Live servers that fail on the way, against the real engine. One that never sends and one
    // that goes quiet halfway (the connection kept open) fail the channel once the network
    // time limit passes; one that closes halfway ends the stream like any end: next channel.
    void streamsThatDie_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("stallHalfway");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("outcome"); // "failed" or the channel playing afterwards
        QTest::newRow("never starts") << 600000 << false << false << "failed";
        QTest::newRow("goes quiet halfway") << 0 << true << false << "failed";
        QTest::newRow("closes halfway") << 0 << false << true << "Next";
    }
    void streamsThatDie()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, stallHalfway);
        QFETCH(bool, closes);
        QFETCH(QString, outcome);
        f->realEngine = true;
        const QString clip = MediaClips::testPattern(6);
        TestHttpServer::Answer live;
        live.filePath = clip;
        // Without a length the client cannot know how much is to come, so a closed connection
        // looks like the normal end of the stream.
        live.omitContentLength = true;
        // Paced like a live stream: the whole clip takes 6 seconds. A file of 600000 bytes would
        // go out at 100000 bytes a second and, in the stalling row, fall silent after 300000,
        // about 3 seconds in.
        live.bytesPerSecond = QFileInfo(clip).size() / 6;
        live.delayMs = delayMs;
        live.stallAfterBytes = stallHalfway ? QFileInfo(clip).size() / 2 : 0;
        // Closing halfway is done with a shorter clip at the same rate: the file runs out and the
        // stream ends early.
        if (closes)
            live.filePath = MediaClips::testPattern(2);
        f->server.setAnswer("/live.ts", live);
        f->store({{"A", {{"Live", {"/live.ts"}}, {"Next", {"/b.ts"}}}}});
        LiveTvPlayer *player = open();
        // A failed channel stays selected and is named in the message, while an ended stream moves
        // on without one. The limit of 60 seconds leaves room for the network time limit to pass,
        // yet is far below the 600 seconds the silent server waits.
        if (outcome == QLatin1String("failed")) {
            QTRY_COMPARE_WITH_TIMEOUT(player->channelFailure(), QStringLiteral("Live cannot be played"), 60000);
            QCOMPARE(player->channelName(), QStringLiteral("Live"));
            QVERIFY(!player->loadingShown());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(player->channelName(), outcome, 60000);
            QVERIFY(player->channelFailure().isEmpty());
        }
    }

    // Left and Right go round the addresses of one channel, and the toast counts them from 1. Left
    // from the first of three gives 3/3, and Right from there gives 1/3.
    void switchingAddressesAnnouncesThePosition()
    {
        f->store({{"A", {{"a1", {"/a.ts", "/b.ts", "/c.ts"}}, {"a2", {"/d.ts", "/e.ts"}}, {"a3", {"/a.ts"}}}}});
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        LiveTvPlayer *player = open();
        press(player, InputAction::Left);
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("SwitchLine 3/3"));
        QCOMPARE(player->currentUrl(), f->url("/c.ts"));
        press(player, InputAction::Right);
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("SwitchLine 1/3"));
        press(player, InputAction::Left);
        press(player, InputAction::Down); // another channel starts at its first address
        press(player, InputAction::Right);
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("SwitchLine 2/2"));
        press(player, InputAction::Down);
        // With a single address the step lands on the same one, and the position is announced all
        // the same.
        press(player, InputAction::Right);
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("SwitchLine 1/1"));
        QCOMPARE(player->currentUrl(), f->url("/a.ts"));
    }

    // Choosing the channel that already plays is not ignored: it opens again from its first
    // address, even though the second was the one that worked.
    void chosenChannelRestartsEvenWhenPlaying()
    {
        f->store({{"A", {{"a1", {"/missing1", "/a.ts"}}}}});
        f->failing = {"/missing1"};
        LiveTvPlayer *player = open();
        QTRY_COMPARE(player->sourceIndex(), 1);
        QCOMPARE(f->fake->addresses, (QStringList{f->url("/missing1"), f->url("/a.ts")}));
        EventBus::instance().publish(ChangChannelEvent{0, 1});
        // At least three, not exactly: /missing1 fails again after the restart, and /a.ts may
        // already have followed as the fourth.
        QTRY_VERIFY(f->fake->addresses.size() >= 3);
        QCOMPARE(f->fake->addresses.at(2), f->url("/missing1")); // from its first address
    }

    void emptyListsShowErrorAndKeepBack_data()
    {
        QTest::addColumn<QString>("stored"); // protected text under the loaded lists; "-": none
        QTest::addColumn<QString>("toast");
        QTest::newRow("nothing loaded") << "-" << "No channel list is loaded; choose one in the TV settings";
        QTest::newRow("unreadable") << "not a list"
                                    << "The loaded channel list cannot be read; load it again in the TV settings";
        QTest::newRow("no channels") << R"([{"name":"A","channels":[]}])" << "The loaded channel list has no channels";
    }
    // Each state has its own message, shown once. The player stays on the screen stack with
    // nothing to play, ignores Select and still leaves on Back.
    void emptyListsShowErrorAndKeepBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, toast);
        // Written as raw text, since saving through the list store could not produce an unreadable
        // value.
        if (stored != QLatin1String("-"))
            f->prefs.setProtected(PrefKeys::cachedChannelLists, stored);
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        LiveTvPlayer *player = open();
        QVERIFY(player->failed());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), toast);
        press(player, InputAction::Select); // no menu over nothing
        QCOMPARE(f->navigator.depth(), 1);
        press(player, InputAction::Back);
        QCOMPARE(f->navigator.depth(), 0);
    }

    // Only the channel index is stored, so the group falls back to the first. The menu opens on
    // the playing channel; its entry 0 is SwitchLine, which is why group A has index 1.
    void selectOpensTheMenu()
    {
        f->store({{"A", {{"a1", {"/a.ts"}}, {"a2", {"/b.ts"}}}}});
        f->prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 1);
        LiveTvPlayer *player = open();
        press(player, InputAction::Select);
        auto *menu = f->navigator.topAs<Menu>();
        QVERIFY(menu);
        QCOMPARE(menu->titles(), (QStringList{"SwitchLine", "A"}));
        QCOMPARE(menu->menuIndex(), 1);
        QCOMPARE(menu->channelIndex(), 1);
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<bool>("offered");
        QTest::newRow("changed and parses") << QByteArray("#EXTM3U\n#EXTINF:-1,New\nhttp://x/1\n") << true;
        QTest::newRow("unchanged") << QByteArray("#EXTM3U\n#EXTINF:-1,Old\nhttp://x/0\n") << false;
        QTest::newRow("changed, nothing parses") << QByteArray("no channels here") << false;
        QTest::newRow("empty answer") << QByteArray() << false;
    }
    // An offer needs two things: a text that differs from the kept one and channels in it. Then
    // the dialog opens and the new lists and their text wait under keys of their own; otherwise
    // the key for new lists stays empty.
    void updateCheck()
    {
        QFETCH(QByteArray, served);
        QFETCH(bool, offered);
        TestHttpServer::Answer list;
        list.body = served;
        f->server.setAnswer("/list.m3u", list);
        f->store({{"A", {{"a1", {"/a.ts"}}}}});
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/list.m3u"));
        // The very text of the "unchanged" row, so only that row compares equal.
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("#EXTM3U\n#EXTINF:-1,Old\nhttp://x/0\n"));
        open();
        QTRY_VERIFY(f->requestsFor("/list.m3u") == 1);
        // Time for the answer to be compared, parsed and offered after the request was seen.
        QTest::qWait(300);
        QCOMPARE(f->navigator.topAs<ChannelListReloadDialog>() != nullptr, offered);
        QCOMPARE(!f->prefs.getProtected(PrefKeys::cachedNewChannelLists).isEmpty(), offered);
        if (offered)
            QCOMPARE(f->prefs.getProtected(PrefKeys::cachedNewContent), QString::fromUtf8(served));
    }

    // The check does not compete with the first picture: it starts when the picture comes,
    // or a few seconds after opening when none does.
    void updateCheckWaitsForThePicture_data()
    {
        QTest::addColumn<int>("pictureAfterMs");
        QTest::addColumn<int>("notYetAtMs");
        QTest::newRow("picture after 1 s") << 1000 << 600;
        QTest::newRow("no picture") << 60000 << 2000;
    }
    // In the first row nothing may be asked at 600 ms, because the picture comes at 1000. In the
    // second no picture comes during the test, so the check must start by itself, later than 2
    // seconds after opening and within the 4 seconds that follow.
    void updateCheckWaitsForThePicture()
    {
        QFETCH(int, pictureAfterMs);
        QFETCH(int, notYetAtMs);
        // An empty answer is enough, as only the request is counted.
        f->server.setAnswer("/list.m3u", TestHttpServer::Answer{});
        f->store({{"A", {{"a1", {"/a.ts"}}}}});
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/list.m3u"));
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("old"));
        f->openDelayMs = pictureAfterMs;
        open();
        QTest::qWait(notYetAtMs);
        QCOMPARE(f->requestsFor("/list.m3u"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f->requestsFor("/list.m3u"), 1, 4000);
    }

    // Another list loaded while the check waited for its answer: the late answer offers no
    // reload of the old list.
    void updateCheckDroppedWhenTheListChanged()
    {
        TestHttpServer::Answer list;
        list.body = "#EXTM3U\n#EXTINF:-1,New\nhttp://x/1\n";
        // Leaves time to change the stored address and text between the request and its answer.
        // The wait of 1500 ms further down then goes past that answer.
        list.delayMs = 800;
        f->server.setAnswer("/list.m3u", list);
        f->store({{"A", {{"a1", {"/a.ts"}}}}});
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/list.m3u"));
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("old"));
        open();
        QTRY_VERIFY(f->requestsFor("/list.m3u") == 1);
        // Stands for loading another list: both the address and the text the check started from
        // are replaced.
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/other.m3u"));
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("other"));
        QTest::qWait(1500);
        QVERIFY(!f->navigator.topAs<ChannelListReloadDialog>());
        QVERIFY(f->prefs.getProtected(PrefKeys::cachedNewContent).isEmpty());
    }

    // The name box's time runs from the new channel's first picture; a channel that never
    // shows one loses its box when the time from the change is up.
    void nameBoxTimedFromTheFirstPicture_data()
    {
        QTest::addColumn<int>("pictureAfterMs");
        QTest::addColumn<int>("shownAtMs");  // checked shown then
        QTest::addColumn<int>("hiddenByMs"); // and hidden by then
        QTest::newRow("picture after 500 ms") << 500 << 900 << 2000;
        QTest::newRow("no picture") << 60000 << 0 << 1200;
    }
    // With a picture after 500 ms the box's 600 ms end at about 1100: it is still shown at 900 and
    // may not go before 1000. Without a picture they run from the key press, so the box goes at
    // about 600 and not before 500.
    void nameBoxTimedFromTheFirstPicture()
    {
        QFETCH(int, pictureAfterMs);
        QFETCH(int, shownAtMs);
        QFETCH(int, hiddenByMs);
        f->store({{"A", {{"a1", {"/a.ts"}}, {"a2", {"/b.ts"}}}}});
        LiveTvPlayer *player = open();
        // The box of the opening channel must be gone first, or it could be taken for the one
        // measured here.
        QTRY_VERIFY(!player->nameShown());
        player->setNameBoxDurationMs(600);
        // Set on the double itself, which exists by now; the fixture's field would only reach the
        // next one.
        f->fake->openDelayMs = pictureAfterMs;
        QElapsedTimer since;
        since.start();
        press(player, InputAction::Down);
        QVERIFY(player->nameShown());
        if (shownAtMs > 0) {
            QTest::qWait(shownAtMs);
            QVERIFY(player->nameShown()); // past 600 ms from the change, under 600 from the picture
        }
        // The limit counts from here, not from the key press, so in the first row it comes on top
        // of the 900 ms already waited.
        QTRY_VERIFY_WITH_TIMEOUT(!player->nameShown(), hiddenByMs);
        QVERIFY(since.elapsed() >= (shownAtMs > 0 ? 1000 : 500));
    }

    // A channel none of whose addresses plays ends visibly: the engine stops, the spinner
    // goes, the failure names the channel; the next channel clears it.
    void channelWhoseAddressesAllFail()
    {
        f->store({{"A", {{"Dead", {"/missing1", "/missing2"}}, {"Live", {"/b.ts"}}}}});
        f->failing = {"/missing1", "/missing2"};
        LiveTvPlayer *player = open();
        QTRY_COMPARE(player->channelFailure(), QStringLiteral("Dead cannot be played"));
        // Each address was tried once and in order; the player does not start again at the first.
        QCOMPARE(f->fake->addresses, (QStringList{f->url("/missing1"), f->url("/missing2")}));
        QVERIFY(!player->loadingShown());
        QVERIFY(f->fake->stops > 0);
        press(player, InputAction::Down);
        // Cleared by the key press itself, before the next channel has a picture.
        QVERIFY(player->channelFailure().isEmpty());
        QTRY_COMPARE(f->fake->addresses.last(), f->url("/b.ts"));
    }

    // A list stored before local addresses were checked may still name a FIFO or a folder:
    // the engine is never asked to open one (it would block on it), the next address plays.
    void localAddressThatIsNoFileIsNeverOpened()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Saved directly because the fixture's store() would turn each path into a server address.
        // The pipe is given as a plain path and the folder as a file address, so both forms are
        // covered.
        ChannelListStore::saveGroups(f->prefs, PrefKeys::cachedChannelLists,
                                     {ChannelList{QStringLiteral("A"),
                                                  {Channel{QStringLiteral("Pipe"), QStringLiteral("A"),
                                                           {fifo, QStringLiteral("file://") + dir.path(), f->url("/b.ts")}}}}});
        LiveTvPlayer *player = open();
        // The whole record of the double is compared: neither local address reached it. The index
        // of 2 shows that they were passed over in place, not taken out of the channel.
        QTRY_COMPARE(f->fake->addresses, QStringList{f->url("/b.ts")});
        QCOMPARE(player->sourceIndex(), 2);
        QVERIFY(player->channelFailure().isEmpty());
    }

    // With no address stored there is nothing to ask, even though a kept text is there. A request
    // for anything but a clip would be a check.
    void noUpdateCheckForFileLists()
    {
        f->store({{"A", {{"a1", {"/a.ts"}}}}});
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("text")); // no address
        open();
        QTest::qWait(300);
        for (const auto &r : f->server.requests())
            QVERIFY(r.path.endsWith(".ts"));
    }

    void reloadYesSwapsListsAndRestarts()
    {
        TestHttpServer::Answer list;
        // Uses a real address on the local server, so that the double's record can show the new
        // list's channel being opened.
        list.body = "#EXTM3U\n#EXTINF:-1 group-title=\"G\",Fresh\n" + f->url("/d.ts").toUtf8() + "\n";
        f->server.setAnswer("/list.m3u", list);
        f->store({{"A", {{"a1", {"/a.ts"}}, {"a2", {"/b.ts"}}}}});
        // A position in the old list. It must not carry over: the new list has a single channel,
        // and the key is gone after the swap.
        f->prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 1);
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/list.m3u"));
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("old"));
        LiveTvPlayer *player = open();
        QTRY_VERIFY(f->navigator.topAs<ChannelListReloadDialog>());
        f->navigator.topAs<ChannelListReloadDialog>()->yes();

        QTRY_COMPARE(player->channelName(), QStringLiteral("Fresh"));
        QCOMPARE(player->menuTitles(), (QStringList{"SwitchLine", "G"}));
        // Accepting moves the new text to where the next check compares, and the lists that were
        // waiting are removed.
        QCOMPARE(f->prefs.getProtected(PrefKeys::cachedContent), QString::fromUtf8(list.body));
        QVERIFY(!f->prefs.getText(PrefKeys::cachedNewChannelLists));
        QVERIFY(!f->prefs.getInt(PrefKeys::cachedPlayingChannelIndex));
        QTRY_COMPARE(f->fake->addresses.last(), f->url("/d.ts"));
    }

    // Declining leaves the old channel playing and the old lists in use. The served text still
    // differs from the kept "old", so the next player on the same store offers it again.
    void reloadNoAsksAgainNextTime()
    {
        TestHttpServer::Answer list;
        list.body = "#EXTM3U\n#EXTINF:-1,Fresh\nhttp://x/1\n";
        f->server.setAnswer("/list.m3u", list);
        f->store({{"A", {{"a1", {"/a.ts"}}}}});
        f->prefs.setProtected(PrefKeys::cachedUrl, f->url("/list.m3u"));
        f->prefs.setProtected(PrefKeys::cachedContent, QStringLiteral("old"));
        LiveTvPlayer *player = open();
        QTRY_VERIFY(f->navigator.topAs<ChannelListReloadDialog>());
        f->navigator.topAs<ChannelListReloadDialog>()->no();
        QCOMPARE(f->navigator.top(), player);
        QCOMPARE(player->channelName(), QStringLiteral("a1"));
        // The first player leaves before the second opens, so the dialog found at the end belongs
        // to the second.
        player->leave();
        QCOMPARE(f->navigator.depth(), 0);

        open();
        QTRY_VERIFY(f->navigator.topAs<ChannelListReloadDialog>());
    }

    // The subtitle key turns the channel's subtitles off and on again, naming the choice; the
    // seek keys do nothing to a channel.
    void subtitleKeyWithoutSeeking()
    {
        f->store({{"News", {{"One", {"/a.ts"}}, {"Two", {"/b.ts"}}}}});
        LiveTvPlayer *player = open();
        QTRY_VERIFY(player->engine()->playing());
        // One English subtitle track with the id 1, which is also the one showing. The first press
        // therefore chooses "no", and the second goes back to "1".
        f->fake->showTracks({}, {{"1", "English", {}}}, QStringLiteral("auto"), QStringLiteral("1"));
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        QVERIFY(player->handleAction(InputAction::Subtitles));
        QVERIFY(player->handleAction(InputAction::Subtitles));
        QCOMPARE(f->fake->subtitleChoices, (QStringList{"no", "1"}));
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts.at(1).first().toString(), QStringLiteral("Subtitles: English"));

        // The result false tells the caller that the key was not taken. No address is opened
        // again, no seek reaches the engine, and the channel stays the same.
        for (Action seek : {InputAction::SeekForward, InputAction::SeekBackward})
            QVERIFY(!player->handleAction(seek));
        QCOMPARE(f->fake->addresses.size(), 1);
        QVERIFY(f->fake->seeks.isEmpty());
        QCOMPARE(player->channelIndex(), 0);
    }
};

QTEST_MAIN(LiveTvPlayerTest)
#include "LiveTvPlayerTest.moc"
