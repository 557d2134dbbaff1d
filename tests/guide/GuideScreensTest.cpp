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
#include <QtTest>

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
        const QString text = (namesGuide ? QStringLiteral("#EXTM3U x-tvg-url=\"%1\"\n").arg(tv.url(guidePath)) : QStringLiteral("#EXTM3U\n"))
                             + QStringLiteral("#EXTINF:-1 tvg-id=\"ONE.TV\" group-title=\"G\",One\n%1\n"
                                              "#EXTINF:-1 group-title=\"G\",Second_Channel\n%2\n"
                                              "#EXTINF:-1 group-title=\"G\",Third\n%3\n")
                                   .arg(tv.url(QStringLiteral("/a.ts")), tv.url(QStringLiteral("/b.ts")), tv.url(QStringLiteral("/c.ts")));
        TestHttpServer::Answer list;
        list.body = text.toUtf8();
        tv.server.setAnswer(QStringLiteral("/list.m3u"), list);
        const MyChannelList source{QStringLiteral("List"), tv.url(QStringLiteral("/list.m3u")), QStringLiteral("url")};
        ChannelListStore::saveLoadedList(tv.prefs, ChannelListStore::protectGroups(ChannelListParser::parse(text, QStringLiteral("D"))),
                                         source, ChannelListStore::protectText(text));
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
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("The programme guide could not be downloaded (HTTP 404)."));
        QCOMPARE(tv.requestsFor(QStringLiteral("/missing1")), 1);
        QCOMPARE(tv.requestsFor(QStringLiteral("/guide")), 0);
        QVERIFY(!player->nowNext()->available());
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
