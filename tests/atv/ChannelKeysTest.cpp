// Channel numbers, typed digits, recall and favourites in the live player and its menu.
#include "LiveTvFixture.h"
#include "ManualClock.h"

#include "atv/ChannelListParser.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/Toast.h"

#include <QtTest>

namespace {

constexpr int kWait = 20000;

// One and Four give their numbers; Two and Three take their places in the list.
const char *const kList = "#EXTM3U\n"
                          "#EXTINF:-1 tvg-id=\"one.tv\" tvg-chno=\"101\" group-title=\"News\",One\n/a.ts\n"
                          "#EXTINF:-1 group-title=\"News\",Two\n/b.ts\n"
                          "#EXTINF:-1 group-title=\"Films\",Three\n/c.ts\n"
                          "#EXTINF:-1 tvg-chno=\"2\" group-title=\"Films\",Four\n/d.ts\n";

} // namespace

class ChannelKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<LiveTvFixture> f;
    std::unique_ptr<ManualClock> clock;

    void storeList(const QString &m3u)
    {
        QString text = m3u;
        for (const QString path : {"/a.ts", "/b.ts", "/c.ts", "/d.ts"})
            text.replace("\n" + path + "\n", "\n" + f->url(path) + "\n");
        ChannelListStore::saveGroups(f->prefs, PrefKeys::cachedChannelLists, ChannelListParser::parse(text, "Other"));
    }
    LiveTvPlayer *open()
    {
        auto *player = new LiveTvPlayer(f->context);
        player->setNameBoxDurationMs(50);
        f->navigator.push(player);
        if (!QTest::qWaitFor([player] { return player->listsRead(); }, kWait))
            qWarning("the player did not read its lists");
        return player;
    }
    void type(LiveTvPlayer *player, const QString &digits)
    {
        for (const QChar digit : digits)
            player->handleAction(Action(InputAction::Digit0 + digit.digitValue()));
    }
    static QStringList namesOf(const ChannelList &group)
    {
        QStringList names;
        for (const Channel &channel : group.channels)
            names.append(channel.name);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LiveTvFixture>();
        clock = std::make_unique<ManualClock>();
        f->context.clock = clock.get();
        f->prefs.setProtected(PrefKeys::cachedLoadedSource, "http://lists.test/one.m3u");
        storeList(kList);
    }
    void cleanup() { f.reset(); }

    void numbersInThePlayerAndTheMenu()
    {
        LiveTvPlayer *player = open();
        QCOMPARE(player->channelNumber(), 101);
        player->handleAction(InputAction::Down);
        QCOMPARE(player->channelNumber(), 2);
        player->openMenu();
        auto *menu = f->navigator.topAs<Menu>();
        QVERIFY(menu);
        QCOMPARE(menu->channelNumbers(), (QVariantList{101, 2}));
        menu->clickTitle(2);
        QCOMPARE(menu->channelNumbers(), (QVariantList{3, 2}));
    }

    // The number acts once no digit followed for 1.5 s; a listed number wins over a place.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("expected"); // the channel playing afterwards, or the toast
        QTest::newRow("a listed number") << "101" << "One";
        QTest::newRow("a place in the list") << "3" << "Three";
        QTest::newRow("listed and place number alike: the listed one") << "2" << "Four";
        QTest::newRow("a place whose channel lists its own number") << "1" << "toast No channel 1";
        QTest::newRow("leading zeros are no recall once a digit came") << "90" << "toast No channel 90";
    }
    void typedNumbers()
    {
        QFETCH(QString, digits);
        QFETCH(QString, expected);
        LiveTvPlayer *player = open();
        player->handleAction(InputAction::Down); // from Two, so every jump is a change
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        type(player, digits);
        QCOMPARE(player->typedNumber(), digits);
        clock->advance(LiveTvPlayer::numberEntryMs - 1);
        QCOMPARE(player->channelName(), QStringLiteral("Two"));
        clock->advance(1);
        QCOMPARE(player->typedNumber(), QString());
        if (expected.startsWith("toast ")) {
            QCOMPARE(player->channelName(), QStringLiteral("Two"));
            QCOMPARE(toasts.size(), 1);
            QCOMPARE(toasts.first().first().toString(), expected.mid(6));
        } else {
            QCOMPARE(player->channelName(), expected);
        }
    }

    // Each digit gives the next one its full time.
    void everyDigitRestartsThePause()
    {
        LiveTvPlayer *player = open();
        player->handleAction(InputAction::Down);
        type(player, "1");
        clock->advance(1400);
        type(player, "0");
        clock->advance(1400);
        type(player, "1");
        clock->advance(1400);
        QCOMPARE(player->typedNumber(), QStringLiteral("101"));
        QCOMPARE(player->channelName(), QStringLiteral("Two"));
        clock->advance(100);
        QCOMPARE(player->channelName(), QStringLiteral("One"));
        QCOMPARE(f->prefs.getInt(PrefKeys::cachedPlayingChannelIndex, -1), 0);
    }

    // 0 alone and the remote's Recall key go back and forth between the last two channels,
    // however they were reached.
    void recallGoesToTheChannelBefore()
    {
        LiveTvPlayer *player = open();
        player->handleAction(InputAction::Recall); // nothing before the first channel
        QCOMPARE(player->channelName(), QStringLiteral("One"));
        player->handleAction(InputAction::Down);
        player->handleAction(InputAction::Down);
        QCOMPARE(player->channelName(), QStringLiteral("Three"));
        type(player, "0");
        QCOMPARE(player->channelName(), QStringLiteral("Two"));
        QCOMPARE(player->typedNumber(), QString());
        player->handleAction(InputAction::Recall);
        QCOMPARE(player->channelName(), QStringLiteral("Three"));
        type(player, "101");
        clock->advance(LiveTvPlayer::numberEntryMs);
        QCOMPARE(player->channelName(), QStringLiteral("One"));
        type(player, "0");
        QCOMPARE(player->channelName(), QStringLiteral("Three"));
    }

    // Held Select or Menu on a channel in the menu; the favourites come first, keyed so that
    // they survive a reload that reorders the list and renames a group, and kept per list.
    void favouritesOutliveAReorderingReload()
    {
        LiveTvPlayer *player = open();
        player->openMenu();
        auto *menu = f->navigator.topAs<Menu>();
        QVERIFY(menu);
        QVERIFY(menu->_onKeyPressed(InputAction::Menu)); // One, by its tvg-id and name
        QCOMPARE(menu->titles(), (QStringList{"SwitchLine", "Favourites", "News", "Films"}));
        QCOMPARE(menu->menuIndex(), 2); // the focus stays on One, in News
        QCOMPARE(menu->channelFavourites(), (QVariantList{true, false}));
        menu->_onKeyPressed(InputAction::Left);
        menu->_onKeyPressed(InputAction::Down);
        menu->_onKeyPressed(InputAction::Right);
        menu->_onKeyPressed(InputAction::Down);
        QCOMPARE(menu->channelNames().value(menu->channelIndex()), QStringLiteral("Four"));
        QVERIFY(menu->_onKeyPressed(InputAction::SelectHeld)); // Four, by its name
        QCOMPARE(menu->channelFavourites(), (QVariantList{false, true}));
        QCOMPARE(ChannelListStore::loadFavourites(f->prefs), (QStringList{"fav\none.tv\nOne", "fav\n\nFour"}));
        QCOMPARE(namesOf(player->groups().first()), (QStringList{"One", "Four"}));
        QCOMPARE(player->groups().first().name, QStringLiteral("Favourites"));
        QCOMPARE(player->menuTitles(), menu->titles());
        // The channel playing (One, in News) is where it was, one group further down.
        QCOMPARE(player->menuIndex(), 2);
        QCOMPARE(player->channelName(), QStringLiteral("One"));

        // The list comes back reordered, News renamed; the favourites are still there.
        storeList("#EXTM3U\n"
                  "#EXTINF:-1 tvg-chno=\"2\" group-title=\"Films\",Four\n/d.ts\n"
                  "#EXTINF:-1 group-title=\"Films\",Three\n/c.ts\n"
                  "#EXTINF:-1 group-title=\"Headlines\",Two\n/b.ts\n"
                  "#EXTINF:-1 tvg-id=\"one.tv\" group-title=\"Headlines\",One\n/a.ts\n");
        EventBus::instance().publish(ChannelListsChangedEvent{});
        QTRY_VERIFY(f->navigator.top() == player);
        QTRY_COMPARE(player->menuTitles(), (QStringList{"SwitchLine", "Favourites", "Films", "Headlines"}));
        QCOMPARE(namesOf(player->groups().first()), (QStringList{"One", "Four"}));

        // Another list has favourites of its own: none yet.
        f->prefs.setProtected(PrefKeys::cachedLoadedSource, "http://lists.test/two.m3u");
        EventBus::instance().publish(ChannelListsChangedEvent{});
        QTRY_COMPARE(player->menuTitles(), (QStringList{"SwitchLine", "Films", "Headlines"}));
        f->prefs.setProtected(PrefKeys::cachedLoadedSource, "http://lists.test/one.m3u");
        EventBus::instance().publish(ChannelListsChangedEvent{});
        QTRY_COMPARE(player->menuTitles(), (QStringList{"SwitchLine", "Favourites", "Films", "Headlines"}));
    }

    // Taking the last favourite out leaves no empty group behind; the focus stays on a
    // channel.
    void lastFavouriteRemovedFromItsGroup()
    {
        LiveTvPlayer *player = open();
        player->openMenu();
        auto *menu = f->navigator.topAs<Menu>();
        QVERIFY(menu->toggleFavourite());
        menu->_onKeyPressed(InputAction::Left);
        menu->_onKeyPressed(InputAction::Up);
        menu->_onKeyPressed(InputAction::Right);
        QCOMPARE(menu->menuIndex(), 1);
        QCOMPARE(menu->channelNames(), QStringList{"One"});
        QVERIFY(menu->toggleFavourite());
        QCOMPARE(menu->titles(), (QStringList{"SwitchLine", "News", "Films"}));
        QCOMPARE(menu->menuIndex(), 1);
        QCOMPARE(menu->channelNames().value(menu->channelIndex()), QStringLiteral("One"));
        QCOMPARE(ChannelListStore::loadFavourites(f->prefs), QStringList());
        QVERIFY(!f->prefs.has(PrefKeys::cachedFavouriteChannels));
    }
};

QTEST_MAIN(ChannelKeysTest)
#include "ChannelKeysTest.moc"
