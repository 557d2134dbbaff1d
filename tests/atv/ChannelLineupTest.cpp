// Favourites in the lineup: which channel a key finds, across reloads and older stored keys.
#include "atv/ChannelLineup.h"
#include "atv/ChannelListParser.h"

#include <QtTest>

namespace {

// "One SD" and "One HD" share their tvg-id, as variants of one channel usually do; "CCTV-1"
// is listed in two groups under one tvg-id; "Plain" has no tvg-id.
const char *const kList = "#EXTM3U\n"
                          "#EXTINF:-1 tvg-id=\"one.uk\" group-title=\"UK\",One SD\nhttp://h/one-sd\n"
                          "#EXTINF:-1 tvg-id=\"one.uk\" group-title=\"UK\",One HD\nhttp://h/one-hd\n"
                          "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"央视\",CCTV-1\nhttp://h/c1\n"
                          "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"高清\",CCTV-1\nhttp://h/c1-hd\n"
                          "#EXTINF:-1 group-title=\"Misc\",Plain\nhttp://h/plain\n";

QList<ChannelList> listOf(const char *m3u)
{
    return ChannelListParser::parse(QString::fromUtf8(m3u), QStringLiteral("Other"));
}

// The favourites group as "name@group" texts, in its order; "" when the lineup shows none.
QString favouritesText(const ChannelLineup &lineup)
{
    if (!lineup.showsFavourites())
        return {};
    QStringList out;
    for (const Channel &channel : lineup.shownGroups().first().channels)
        out.append(channel.name + QLatin1Char('@') + channel.group);
    return out.join(QLatin1String(", "));
}

// The shown position of the channel named `name` in group `group`, outside the favourites.
QPair<int, int> positionOf(const ChannelLineup &lineup, const QString &group, const QString &name)
{
    const QList<ChannelList> &lists = lineup.lists();
    for (int g = 0; g < lists.size(); ++g) {
        for (int c = 0; c < lists[g].channels.size(); ++c) {
            if (lists[g].name == group && lists[g].channels[c].name == name)
                return lineup.shownAt({g, c});
        }
    }
    return {-1, -1};
}

bool isFavourite(const ChannelLineup &lineup, const QString &group, const QString &name)
{
    const auto [g, c] = positionOf(lineup, group, name);
    return lineup.isFavourite(g, c);
}

ChannelLineup reloaded(const ChannelLineup &lineup, const char *m3u = kList)
{
    return ChannelLineup(listOf(m3u), QStringLiteral("Favourites"), lineup.favouriteKeys());
}

} // namespace

class ChannelLineupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Channels that share a tvg-id stay apart: marking, reloading and removing one leaves the
    // other as it was.
    void variantsSharingAnIdStayApart_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("other");
        QTest::newRow("SD of SD/HD") << "UK" << "One SD" << "One HD";
        QTest::newRow("HD of SD/HD") << "UK" << "One HD" << "One SD";
    }
    void variantsSharingAnIdStayApart()
    {
        QFETCH(QString, group);
        QFETCH(QString, chosen);
        QFETCH(QString, other);

        ChannelLineup lineup(listOf(kList), QStringLiteral("Favourites"));
        auto [g, c] = positionOf(lineup, group, chosen);
        QVERIFY(lineup.toggleFavourite(g, c));
        QVERIFY(isFavourite(lineup, group, chosen));
        QVERIFY(!isFavourite(lineup, group, other));
        QCOMPARE(favouritesText(lineup), chosen + "@" + group);

        ChannelLineup again = reloaded(lineup);
        QCOMPARE(favouritesText(again), chosen + "@" + group);
        QVERIFY(!isFavourite(again, group, other));

        // Both marked, then one removed: the other stays.
        std::tie(g, c) = positionOf(again, group, other);
        QVERIFY(again.toggleFavourite(g, c));
        QCOMPARE(favouritesText(again), chosen + "@" + group + ", " + other + "@" + group);
        std::tie(g, c) = positionOf(again, group, chosen);
        QVERIFY(!again.toggleFavourite(g, c));
        QCOMPARE(favouritesText(again), other + "@" + group);
        QCOMPARE(favouritesText(reloaded(again)), other + "@" + group);
    }

    // The same tvg-id and name in two groups: two channels, two keys.
    void sameNameAndIdInTwoGroups()
    {
        ChannelLineup lineup(listOf(kList), QStringLiteral("Favourites"));
        const auto [g, c] = positionOf(lineup, QStringLiteral("高清"), QStringLiteral("CCTV-1"));
        QVERIFY(lineup.toggleFavourite(g, c));
        QVERIFY(!isFavourite(lineup, QStringLiteral("央视"), QStringLiteral("CCTV-1")));
        QCOMPARE(favouritesText(reloaded(lineup)), QStringLiteral("CCTV-1@高清"));
    }

    // A provider reorders its list and renames a group: the favourites are still found.
    void keysOutliveReorderAndGroupRename()
    {
        ChannelLineup lineup(listOf(kList), QStringLiteral("Favourites"));
        for (const auto &[group, name] : {std::pair{"UK", "One HD"}, std::pair{"Misc", "Plain"}, std::pair{"央视", "CCTV-1"}}) {
            const auto [g, c] = positionOf(lineup, QString::fromUtf8(group), QString::fromUtf8(name));
            QVERIFY(lineup.toggleFavourite(g, c));
        }
        const char *const moved = "#EXTM3U\n"
                                  "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"高清\",CCTV-1\nhttp://h/c1-hd\n"
                                  "#EXTINF:-1 group-title=\"Other things\",Plain\nhttp://h/plain\n"
                                  "#EXTINF:-1 tvg-id=\"one.uk\" group-title=\"Britain\",One HD\nhttp://h/one-hd\n"
                                  "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"央视\",CCTV-1\nhttp://h/c1\n"
                                  "#EXTINF:-1 tvg-id=\"one.uk\" group-title=\"Britain\",One SD\nhttp://h/one-sd\n";
        QCOMPARE(favouritesText(reloaded(lineup, moved)), QStringLiteral("One HD@Britain, Plain@Other things, CCTV-1@央视"));
    }

    // Keys stored in the older form (tvg-id, else group and name) still find their channel:
    // the first that matches, never two, and are rewritten in the current form.
    void olderStoredKeysResolve_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tvg-id shared by SD and HD: the first only") << QStringList{"id:one.uk"} << "One SD@UK";
        QTest::newRow("tvg-id in two groups: the first only") << QStringList{"id:cctv1"} << "CCTV-1@央视";
        QTest::newRow("group and name") << QStringList{"Misc\nPlain"} << "Plain@Misc";
        QTest::newRow("one old key twice marks one channel") << QStringList{"id:one.uk", "id:one.uk"} << "One SD@UK";
        QTest::newRow("in the stored order, with keys of channels gone")
            << QStringList{"Misc\nPlain", "id:gone", "id:one.uk", "Gone\nPlain"} << "Plain@Misc, One SD@UK";
    }
    void olderStoredKeysResolve()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);

        const ChannelLineup lineup(listOf(kList), QStringLiteral("Favourites"), stored);
        QCOMPARE(favouritesText(lineup), expected);
        QVERIFY(!isFavourite(lineup, QStringLiteral("UK"), QStringLiteral("One HD")));
        QVERIFY(!isFavourite(lineup, QStringLiteral("高清"), QStringLiteral("CCTV-1")));
        QCOMPARE(favouritesText(reloaded(lineup)), expected);
    }

    // A key migrated from the older form is the one removed with its channel.
    void migratedFavouriteRemoves()
    {
        ChannelLineup lineup(listOf(kList), QStringLiteral("Favourites"), {QStringLiteral("id:one.uk")});
        const auto [g, c] = positionOf(lineup, QStringLiteral("UK"), QStringLiteral("One SD"));
        QVERIFY(!lineup.toggleFavourite(g, c));
        QVERIFY(!lineup.showsFavourites());
        QVERIFY(!reloaded(lineup).showsFavourites());
    }
};

QTEST_GUILESS_MAIN(ChannelLineupTest)
#include "ChannelLineupTest.moc"
