// The guide as the Live TV screens use it: fetched from the address the list names, shown
// as now/next in the player and the channel menu, a day of it on its own page, kept across
// a restart for 12 h.
#include "GuideFixture.h"
#include "LiveTvFixture.h"
#include "ManualClock.h"

#include "atv/AtvScreens.h"
#include "atv/ChannelListParser.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "atv/TvSettingPage.h"
#include "atv/guide/GuideAddresses.h"
#include "atv/guide/GuideRefresh.h"
#include "atv/guide/GuideStore.h"
#include "atv/guide/ProgrammeDayPage.h"
#include "models/MyChannelList.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

using namespace GuideFixture;

namespace {

const QList<FixtureGuideChannel> kGuideChannels = {
    {QStringLiteral("one.tv"), QStringLiteral("First")},
    {QStringLiteral("two"), QStringLiteral("Second Channel")},
};

} // namespace

class GuideScreensTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cache;

    // A list naming its guide, loaded as the TV settings screen loads an address source:
    // "One" matched by tvg-id, "Second Channel" by its name, "Third" not in the guide.
    void loadList(LiveTvFixture &tv, const QString &guidePath, bool namesGuide = true)
    {
        loadListNaming(tv, namesGuide ? tv.url(guidePath) : QString());
    }
    // The same list naming guideUrls as they are (several separated by ","); from a file on
    // this machine when listFile is given.
    void loadListNaming(LiveTvFixture &tv, const QString &guideUrls, const QString &listFile = {})
    {
        const QString text = (!guideUrls.isEmpty() ? QStringLiteral("#EXTM3U x-tvg-url=\"%1\"\n").arg(guideUrls) : QStringLiteral("#EXTM3U\n"))
                             + QStringLiteral("#EXTINF:-1 tvg-id=\"ONE.TV\" group-title=\"G\",One\n%1\n"
                                              "#EXTINF:-1 group-title=\"G\",Second_Channel\n%2\n"
                                              "#EXTINF:-1 group-title=\"G\",Third\n%3\n")
                                   .arg(tv.url(QStringLiteral("/a.ts")), tv.url(QStringLiteral("/b.ts")), tv.url(QStringLiteral("/c.ts")));
        TestHttpServer::Answer list;
        list.body = text.toUtf8();
        tv.server.setAnswer(QStringLiteral("/list.m3u"), list);
        const QByteArray groups = ChannelListStore::protectGroups(ChannelListParser::parse(text, QStringLiteral("D")));
        if (!listFile.isEmpty()) {
            QFile file(listFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            ChannelListStore::saveLoadedList(tv.prefs, groups, {QStringLiteral("List"), listFile, QStringLiteral("file")}, {});
            return;
        }
        const MyChannelList source{QStringLiteral("List"), tv.url(QStringLiteral("/list.m3u")), QStringLiteral("url")};
        ChannelListStore::saveLoadedList(tv.prefs, groups, source, ChannelListStore::protectText(text));
    }

    static GuideInfo storedInfo() { return GuideStore(GuideStore::defaultPath(), GuideStore::Access::ReadOnly).info(); }
    static QString nowOn(const QString &channel, qint64 atMs)
    {
        return GuideStore(GuideStore::defaultPath(), GuideStore::Access::ReadOnly).nowNext(channel, atMs).now.title;
    }

    void serveGuide(LiveTvFixture &tv, qint64 baseMs)
    {
        TestHttpServer::Answer guide;
        guide.body = gzip(xmltv(kGuideChannels, baseMs));
        tv.server.setAnswer(QStringLiteral("/guide"), guide); // no telling name: found by its bytes
        TestHttpServer::Answer plain;
        plain.body = xmltv(kGuideChannels, baseMs);
        tv.server.setAnswer(QStringLiteral("/guide.xml"), plain);
    }

    // Opens the player and waits until its guide refresh has run its course.
    LiveTvPlayer *openPlayer(LiveTvFixture &tv)
    {
        auto *player = new LiveTvPlayer(tv.context);
        QSignalSpy finished(player->guideRefresh(), &GuideRefresh::finished);
        tv.navigator.push(player);
        if (!finished.wait(15000))
            return nullptr;
        return player;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
        registerAtvScreens();
    }
    void init()
    {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(GuideStore::defaultPath() + QLatin1String(suffix));
    }

    void guideFollowsTheListAndOutlivesARestart_data()
    {
        QTest::addColumn<QString>("guidePath");
        QTest::newRow("gzip") << "/guide";
        QTest::newRow("plain") << "/guide.xml";
    }
    void guideFollowsTheListAndOutlivesARestart()
    {
        QFETCH(QString, guidePath);
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        const qint64 base = clock.nowMs() - 10 * 60'000; // ten minutes into slot 0
        serveGuide(tv, base);
        loadList(tv, guidePath);

        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        QCOMPARE(tv.requestsFor(guidePath), 1);
        QCOMPARE(player->channelName(), QStringLiteral("One"));
        QTRY_VERIFY(player->nowNext()->available());
        QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 0"));
        QCOMPARE(player->nowNext()->nextTitle(), QStringLiteral("one.tv 1"));
        QVERIFY(qAbs(player->nowNext()->progress() - 10.0 / 30) < 0.01);
        // The progress moves with the clock, and the next programme takes over.
        clock.advance(25 * 60'000);
        QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 1"));

        // The share of the list the guide covers, in the list's settings.
        TvSettingPage settings(tv.context, QStringLiteral("home"));
        QCOMPARE(settings.guideShare(), QStringLiteral("Guide for 2 of 3 channels (67 %)"));

        // A restart 11 h later reads the stored guide and fetches nothing.
        player->close();
        clock.advance(11 * 3600'000LL);
        player = openPlayer(tv);
        QVERIFY(player);
        QCOMPARE(tv.requestsFor(guidePath), 1);
        QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 23"));

        // Past 12 h it is fetched again.
        player->close();
        clock.advance(3600'000LL);
        player = openPlayer(tv);
        QVERIFY(player);
        QCOMPARE(tv.requestsFor(guidePath), 2);
    }

    // A list without a guide shows nothing of one, and takes away the guide of the list
    // loaded before it.
    void listWithoutGuideShowsNone()
    {
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        serveGuide(tv, clock.nowMs());
        loadList(tv, QStringLiteral("/guide"));
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        QVERIFY(player->nowNext()->available());
        player->close();

        loadList(tv, QStringLiteral("/guide"), false);
        player = openPlayer(tv);
        QVERIFY(player);
        QVERIFY(!player->nowNext()->available());
        QCOMPARE(player->nowNext()->nowTitle(), QString());
        QCOMPARE(TvSettingPage(tv.context, QStringLiteral("home")).guideShare(), QString());
    }

    // An address the user typed goes before the list's own; a failing one is told.
    void typedAddressWinsAndFailureIsTold()
    {
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        serveGuide(tv, clock.nowMs());
        loadList(tv, QStringLiteral("/guide"));
        GuideAddresses::setTypedFor(tv.prefs, tv.url(QStringLiteral("/list.m3u")), tv.url(QStringLiteral("/missing1")));
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("The server answered 404: no programme guide at this address"));
        QCOMPARE(tv.requestsFor(QStringLiteral("/missing1")), 1);
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 0);
        QVERIFY(!player->nowNext()->available());
    }

    // A box left on Live TV keeps its guide: it is fetched again every 12 h while the
    // player stays open, and no more once it closed.
    void refreshesWhileLiveTvStaysOpen()
    {
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        serveGuide(tv, clock.nowMs());
        loadList(tv, QStringLiteral("/guide"));
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 1);
        QSignalSpy finished(player->guideRefresh(), &GuideRefresh::finished);
        for (int day = 1; day <= 4; ++day) {
            serveGuide(tv, clock.nowMs() + 12 * 3600'000LL);
            clock.advance(12 * 3600'000LL + 60'000);
            QVERIFY(finished.wait(15000));
            QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 1 + day);
            QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 0"));
        }
        player->close();
        clock.advance(13 * 3600'000LL);
        QTest::qWait(200);
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 5);
    }

    // A refresh that cannot read its guide stores nothing: the guide before it stays, the
    // list settings say so, and it is tried again within the hour, quietly.
    void failedRefreshKeepsThePreviousGuide_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        const QString notRead = QStringLiteral("The newest programme guide could not be read; the one before it is kept."
                                               " It is tried again within the hour.");
        const QByteArray fresh = xmltv(kGuideChannels, 0); // its times do not matter: it is cut
        const QByteArray packed = gzip(fresh);
        QTest::newRow("gzip cut in half") << packed.first(packed.size() / 2) << 200 << notRead;
        QTest::newRow("xml cut mid-programme") << fresh.first(fresh.indexOf("<title", fresh.size() / 2) + 3) << 200 << notRead;
        QTest::newRow("server error") << QByteArray("busy") << 503
                                      << QStringLiteral("The newest programme guide could not be downloaded; the one before it is kept."
                                                        " It is tried again within the hour.");
    }
    void failedRefreshKeepsThePreviousGuide()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, told);
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        const qint64 base = clock.nowMs() - 10 * 60'000;
        serveGuide(tv, base);
        loadList(tv, QStringLiteral("/guide"));
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        const qint64 storedAt = storedInfo().fetchedAtMs;
        QVERIFY(storedAt != 0);

        TestHttpServer::Answer damaged;
        damaged.status = status;
        damaged.body = body;
        tv.server.setAnswer(QStringLiteral("/guide"), damaged);
        QSignalSpy finished(player->guideRefresh(), &GuideRefresh::finished);
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        clock.advance(12 * 3600'000LL + 60'000);
        QVERIFY(finished.wait(15000));
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 2);
        QCOMPARE(storedInfo().fetchedAtMs, storedAt);
        QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 24")); // still the guide before
        QCOMPARE(TvSettingPage(tv.context, QStringLiteral("home")).guideStatus(), told);
        QVERIFY(toasts.isEmpty()); // a refresh of its own accord is told in the settings only

        serveGuide(tv, clock.nowMs());
        clock.advance(59 * 60'000);
        QVERIFY(finished.wait(15000));
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 3);
        QVERIFY(storedInfo().fetchedAtMs > storedAt);
        QCOMPARE(player->nowNext()->nowTitle(), QStringLiteral("one.tv 1"));
        QCOMPARE(TvSettingPage(tv.context, QStringLiteral("home")).guideStatus(), QString());
    }

    // Every address the list names is read, one after another, into one guide: for each
    // channel the first address that has it wins; one that fails part way gives nothing and
    // takes nothing from the others.
    void readsEveryGuideAddress()
    {
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        const qint64 now = clock.nowMs();
        TestHttpServer::Answer first, cut, second;
        first.body = xmltv({kGuideChannels[0]}, now - 10 * 60'000); // one.tv only, "one.tv 0" now
        const QByteArray cutGuide = gzip(xmltv({kGuideChannels[1]}, now - 70 * 60'000));
        cut.body = cutGuide.first(cutGuide.size() * 3 / 4);
        second.body = gzip(xmltv(kGuideChannels, now - 40 * 60'000)); // both, "… 1" now
        tv.server.setAnswer(QStringLiteral("/first.xml"), first);
        tv.server.setAnswer(QStringLiteral("/cut.xml.gz"), cut);
        tv.server.setAnswer(QStringLiteral("/second.xml.gz"), second);
        loadListNaming(tv, QStringList{tv.url(QStringLiteral("/first.xml")), tv.url(QStringLiteral("/cut.xml.gz")),
                                       tv.url(QStringLiteral("/missing.xml")), tv.url(QStringLiteral("/second.xml.gz"))}
                               .join(u','));
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        for (const char *path : {"/first.xml", "/cut.xml.gz", "/missing.xml", "/second.xml.gz"})
            QCOMPARE(tv.requestsFor(QString::fromLatin1(path)), 1);
        QCOMPARE(nowOn(QStringLiteral("One"), now), QStringLiteral("one.tv 0"));
        QCOMPARE(nowOn(QStringLiteral("Second_Channel"), now), QStringLiteral("two 1"));
        TvSettingPage settings(tv.context, QStringLiteral("home"));
        QCOMPARE(settings.guideShare(), QStringLiteral("Guide for 2 of 3 channels (67 %)"));
        QCOMPARE(settings.guideStatus(), QStringLiteral("2 of 4 guide addresses could not be read."));
    }

    // A guide on this machine is read only for a list that is itself on this machine, and
    // only from a regular file: a FIFO would block the reading for good.
    void localGuideOnlyForALocalList_data()
    {
        QTest::addColumn<bool>("localList");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<bool>("read");
        QTest::newRow("local list, local guide") << true << false << true;
        QTest::newRow("downloaded list, local guide") << false << false << false;
        QTest::newRow("local list, FIFO") << true << true << false;
    }
    void localGuideOnlyForALocalList()
    {
        QFETCH(bool, localList);
        QFETCH(bool, fifo);
        QFETCH(bool, read);
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        QTemporaryDir files;
        const QString guidePath = files.filePath(QStringLiteral("guide.xml"));
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(guidePath).constData(), 0600), 0);
        } else {
            QFile guide(guidePath);
            QVERIFY(guide.open(QIODevice::WriteOnly));
            guide.write(xmltv(kGuideChannels, clock.nowMs()));
        }
        loadListNaming(tv, QUrl::fromLocalFile(guidePath).toString(), localList ? files.filePath(QStringLiteral("list.m3u")) : QString());
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        QCOMPARE(player->nowNext()->available(), read);
        QCOMPARE(storedInfo().fetchedAtMs != 0, read);
        QCOMPARE(storedInfo().failure, read ? GuideInfo::NoFailure : GuideInfo::NotRead);
    }

    // The menu shows what runs on every row and, for the focused channel, now and next;
    // Right opens that channel's day, but only for a channel the guide carries.
    void menuShowsTheGuideAndOpensTheDay()
    {
        ManualClock clock;
        LiveTvFixture tv;
        tv.context.clock = &clock;
        serveGuide(tv, clock.nowMs() - 60'000);
        loadList(tv, QStringLiteral("/guide"));
        LiveTvPlayer *player = openPlayer(tv);
        QVERIFY(player);
        player->openMenu();
        auto *menu = tv.navigator.topAs<Menu>();
        QVERIFY(menu);
        QCOMPARE(menu->nowTitle(0), QStringLiteral("one.tv 0"));
        QCOMPARE(menu->nowTitle(1), QStringLiteral("two 0"));
        QCOMPARE(menu->nowTitle(2), QString());
        QCOMPARE(menu->focusedNowNext()->nowTitle(), QStringLiteral("one.tv 0"));
        menu->_onKeyPressed(InputAction::Down);
        QCOMPARE(menu->focusedNowNext()->nextTitle(), QStringLiteral("two 1"));

        menu->_onKeyPressed(InputAction::Right);
        auto *day = tv.navigator.topAs<ProgrammeDayPage>();
        QVERIFY(day);
        QCOMPARE(day->channel(), QStringLiteral("Second_Channel"));
        QVERIFY(day->runningIndex() >= 0);
        QCOMPARE(day->titles().at(day->runningIndex()), QStringLiteral("two 0"));
        QCOMPARE(day->currentIndex(), day->runningIndex());
        const int firstDayCount = int(day->titles().size());
        day->handleAction(InputAction::Right);
        QCOMPARE(day->runningIndex(), -1);
        QCOMPARE(day->titles().size(), 49); // 48 half hours and the one running over midnight
        QVERIFY(day->titles().first().startsWith(QStringLiteral("two ")));
        day->handleAction(InputAction::Left);
        QCOMPARE(day->titles().size(), firstDayCount);
        day->handleAction(InputAction::Back);
        QCOMPARE(tv.navigator.topAs<Menu>(), menu);

        menu->_onKeyPressed(InputAction::Down); // "Third": not in the guide
        QVERIFY(!menu->focusedNowNext()->available());
        menu->_onKeyPressed(InputAction::Right);
        QCOMPARE(tv.navigator.topAs<Menu>(), menu);
    }
};

QTEST_MAIN(GuideScreensTest)
#include "GuideScreensTest.moc"
