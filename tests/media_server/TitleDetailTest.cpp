/*
 * Opens the movie and series detail screens against a server with scripted answers, and checks
 * what they read, which requests they send and what they hand to the player. The listed item is
 * one shared record: the page fills it in, the tests read it back and the player receives it. A
 * recorded screen stands in for the player and keeps its arguments. Answers have to be set before
 * a page is opened, because opening it starts the requests.
 */
#include "MediaServerFixture.h"
#include "RecordedScreen.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "components/ChoiceDialog.h"
#include "media_server/ServerDialect.h"
#include "movies/MovieDetailPage.h"
#include "movies/MovieScreens.h"
#include "movies/SeriesDetailPage.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Toast.h"

#include <QtTest>

namespace {

// Scripted answers are set without the "/emby" prefix, while the recorded requests carry it.
const QString kUserPath = QStringLiteral("/Users/") + MediaServerFixture::userId;

// One call to arg fills each place, so "Ann" gives the id "p-Ann" and the tag "t-Ann". Without a
// picture the tag's key is missing altogether, not merely empty.
QByteArray person(const QString &name, const QString &type, bool picture = true)
{
    return QStringLiteral(R"({"Name":"%1","Id":"p-%1","Role":"","Type":"%2"%3})")
        .arg(name, type, picture ? QStringLiteral(R"(,"PrimaryImageTag":"t-%1")").arg(name) : QString())
        .toUtf8();
}

// Numbering starts at 1, so season A with ten episodes runs from "A-e1" to "A-e10", and an
// episode's list index is one less than its number. The season is filled in before the number, so
// it must not itself contain "%2".
QByteArray episodes(const QString &season, int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral(R"({"Id":"%1-e%2","Name":"Episode %2","SeriesId":"s1","SeriesName":"Show A","SeasonId":"%1","SeasonName":"Season %1","Type":"Episode","IndexNumber":%2})")
                         .arg(season)
                         .arg(i));
    return "{\"Items\":[" + items.join(',').toUtf8() + "]}";
}

} // namespace

// Qt Test calls init and cleanup around each test and each data row, so request counts and toasts
// start from zero every time.
class TitleDetailTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MediaServerFixture> m_server;
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;

    NetworkFolder folder() const { return m_server->source(); }
    // Passes the item by shared pointer, so what the page reads shows up in the caller's record.
    // The result is null if another kind of screen is on top.
    template <typename Page>
    Page *open(const QString &screen, const ItemPtr &item)
    {
        m_context.open({screen, QVariant::fromValue(MediaItemArgs{folder(), item})});
        return m_nav->topAs<Page>();
    }
    // A sparse record such as a list holds. The "Listed" prefix tells its name from the one in the
    // server's answer.
    static ItemPtr title(const QString &id, const QString &type)
    {
        auto item = std::make_shared<Item>();
        item->id = id;
        item->type = type;
        item->name = "Listed " + id;
        item->image = "prim";
        item->year = "2001";
        return item;
    }
    // Null when the top screen is not a recorded one, such as the choice dialog. The grid at the
    // bottom is recorded too, so the object name is what identifies the player.
    RecordedScreen *player() const { return dynamic_cast<RecordedScreen *>(m_nav->top()); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_server = std::make_unique<MediaServerFixture>();
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(m_context, "Grid", {}));
        registerMovieScreens();
        RecordedScreen::standIn({"ServerVideoPlayer"});
        ServerDialect::forgetAll();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        // Screens are deleted while the server, the store and the registry they may use still
        // exist.
        delete m_nav;
        ScreenRegistry::unregisterAll();
        m_server.reset();
        m_prefs = Preferences();
        m_dir.reset();
    }

    // The item answer read into the opener's own record; the resume question; playing.
    void movieDetails()
    {
        QList<QByteArray> people{person("Dee", "Director", false), person("Ann", "Actor"), person("Don", "Director"),
                                 person("Bob", "Actor"), person("Cat", "Actor")};
        // Brings the people to twelve, more than the page keeps.
        for (int i = 0; i < 7; ++i)
            people.append(person(QString("W%1").arg(i), "Writer"));
        m_server->setRawAnswer(kUserPath + "/Items/m1", R"({"Name":"Film","Id":"m1","Overview":"A story.",)"
            R"("ProductionLocations":["France","Japan"],"Genres":["Drama","War"],"People":[)" + people.join(',') +
            R"(],"MediaSources":[{"Id":"ms9","Container":"mkv","MediaStreams":[)"
            R"({"Type":"Video","Index":0,"Codec":"h264"},)"
            R"({"Type":"Subtitle","Index":2,"Codec":"srt","IsExternal":true,"DisplayTitle":"English"},)"
            R"({"Type":"Subtitle","Index":3,"Codec":"ass","IsExternal":false,"DisplayTitle":"Embedded"},)"
            R"({"Type":"Subtitle","Index":4,"Codec":"ass","IsExternal":true,"DisplayTitle":"Chinese"}]}],)"
            R"("UserData":{"PlaybackPositionTicks":12345678901,"IsFavorite":true,"Played":false}})");
        const ItemPtr item = title("m1", "Movie");
        auto *page = open<MovieDetailPage>("MovieDetailPage", item);
        QVERIFY(page);
        QCOMPARE(page->name(), QString("Listed m1")); // the list's record shows at once
        QVERIFY(page->backdrop().toString().startsWith("image://"));
        // The favourite flag is true only in the answer, so this waits until the answer has been
        // read; the checks below rely on it.
        QTRY_VERIFY(page->favorite());

        QCOMPARE(item->intro, std::optional<QString>("A story."));
        QCOMPARE(item->area, std::optional<QString>("France,Japan"));
        QCOMPARE(item->genres, std::optional<QString>("Drama,War"));
        QCOMPARE(item->director, std::optional<QString>("Don")); // the first director with a picture
        // Cat is the third actor and left out: the text names two.
        QCOMPARE(item->actors, std::optional<QString>("Ann,Bob"));
        // Twelve people were sent. Dee has no picture and is dropped, which leaves eleven, and the
        // list stops at eight; hence Ann comes first.
        QCOMPARE(item->people.size(), 8);
        QCOMPARE(item->people.at(0).name, QString("Ann"));
        QCOMPARE(item->mediaSourceId, std::optional<QString>("ms9"));
        QCOMPARE(item->playUrl, m_server->address() + "/emby/Videos/m1/stream?static=true&MediaSourceId=ms9");
        // The embedded stream is skipped. The address uses the stream's own Index and not its
        // place in this list: the first entry has Index 2 and so "Subtitles/2".
        QCOMPARE(item->subtitles.size(), 2);
        QCOMPARE(item->subtitles.at(0), (JSubtitle{"English", m_server->address() + "/emby/Videos/m1/ms9/Subtitles/2/Stream.srt"}));
        QCOMPARE(item->subtitles.at(1).title, QString("Chinese"));
        QCOMPARE(page->people().size(), 8);

        page->play();
        auto *dialog = m_nav->topAs<ChoiceDialog>();
        QVERIFY(dialog);
        // A tick is 100 nanoseconds: 12345678901 ticks are 1234.57 seconds, shown as 20:34 with
        // the fraction dropped.
        QCOMPARE(dialog->labels(), QStringList({"Play from the beginning", "Play From 20:34"}));
        dialog->choose(1);
        QVERIFY(player());
        QCOMPARE(player()->objectName(), QString("ServerVideoPlayer"));
        auto args = player()->args.value<ServerPlayerArgs>();
        // 12345678901 / 10000 is 1234567.89, rounded and not cut to 1234568 milliseconds.
        QCOMPARE(args.startPositionMs, std::optional<qint64>(1234568));
        // Compares pointers: the player gets the same record, so a position it writes there
        // reaches the page.
        QCOMPARE(args.media, item);
        QCOMPARE(args.medias, ItemList{item});
        QCOMPARE(args.name, QString("Listed m1"));
        player()->close();

        page->play();
        m_nav->topAs<ChoiceDialog>()->choose(0);
        // Starting over is passed as no position at all, not as zero.
        QCOMPARE(player()->args.value<ServerPlayerArgs>().startPositionMs, std::nullopt);
    }

    // A film in two versions: the stream is the title's, with the version its subtitles
    // belong to named; a version's id is not a title to stream.
    void severalVersions()
    {
        m_server->setRawAnswer(kUserPath + "/Items/m1", R"({"Id":"m1","Name":"Film","MediaSources":[)"
            R"({"Id":"v4k","Name":"Film - 2160p","MediaStreams":[{"Type":"Subtitle","Index":2,"Codec":"srt","IsExternal":true,"DisplayTitle":"English"}]},)"
            R"({"Id":"vhd","Name":"Film - 720p","MediaStreams":[]}],"UserData":{}})");
        const ItemPtr item = title("m1", "Movie");
        open<MovieDetailPage>("MovieDetailPage", item);
        // The listed record has no play address, so its appearance marks the answer as read.
        QTRY_VERIFY(item->playUrl);
        // The first source listed is the one taken.
        QCOMPARE(item->mediaSourceId, std::optional<QString>("v4k"));
        QCOMPARE(*item->playUrl, m_server->address() + "/emby/Videos/m1/stream?static=true&MediaSourceId=v4k");
        QCOMPARE(item->subtitles.constFirst().url, m_server->address() + "/emby/Videos/m1/v4k/Subtitles/2/Stream.srt");
    }

    // Each toggle flips the page's state at once and sends its own request, without waiting for
    // the one before.
    void favouritesWithoutWaiting()
    {
        m_server->setRawAnswer(kUserPath + "/Items/m1", R"({"Id":"m1","MediaSources":[],"UserData":{}})");
        auto *page = open<MovieDetailPage>("MovieDetailPage", title("m1", "Movie"));
        QTRY_VERIFY(m_server->server().requestCount() == 1);
        // The count rises when the request arrives, not when its answer is read. The pause lets
        // the page take the answer in first, so that it cannot meet the toggles halfway.
        QTest::qWait(100);
        page->toggleFavorite();
        QVERIFY(page->favorite());
        page->toggleFavorite();
        QVERIFY(!page->favorite());
        QTRY_COMPARE(m_server->server().requestCount(), 3);
        // Sent one after the other on two connections, they may arrive either way round.
        const auto requests = m_server->server().requests();
        // Request 0 read the item. Sorting puts DELETE before POST, whichever came first.
        QStringList seen{requests.at(1).method + ' ' + requests.at(1).path, requests.at(2).method + ' ' + requests.at(2).path};
        seen.sort();
        const QString path = "/emby" + kUserPath + "/FavoriteItems/m1";
        QCOMPARE(seen, QStringList({"DELETE " + path, "POST " + path}));
        // No saved position: Play opens the player at once.
        page->play();
        QVERIFY(player());
        QCOMPARE(player()->args.value<ServerPlayerArgs>().startPositionMs, std::nullopt);
    }

    // Each answer lacks one part. With no user data the play address is set all the same, so the
    // media sources are taken over before the failure is reported; the overview is kept in both
    // rows.
    void failuresKeepWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("urlSet");
        QTest::newRow("no media sources") << QByteArray(R"({"Overview":"Kept","UserData":{}})") << false;
        QTest::newRow("no user data") << QByteArray(R"({"Overview":"Kept","MediaSources":[{"Id":"x"}]})") << true;
    }
    void failuresKeepWhatWasRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, urlSet);
        m_server->setRawAnswer(kUserPath + "/Items/m1", answer);
        const ItemPtr item = title("m1", "Movie");
        open<MovieDetailPage>("MovieDetailPage", item);
        // The single toast marks the end of the failed read, after which the item can be checked.
        QTRY_COMPARE(m_toasts.size(), 1);
        QCOMPARE(item->intro, std::optional<QString>("Kept"));
        QCOMPARE(item->playUrl.has_value(), urlSet);
    }

    void seriesSeasonsAndEpisodes()
    {
        m_server->setRawAnswer(kUserPath + "/Items/s1", R"({"Id":"s1","Overview":"Long.","Genres":["Comedy"],)"
                               R"("People":[)" + person("Ann", "Actor") + R"(],"UserData":{"IsFavorite":false}})");
        m_server->setRawAnswer("/Shows/s1/Seasons", R"({"Items":[{"Id":"A","Name":"Season A"},{"Id":"B","Name":"Season B"},{"Id":"C","Name":"Season C"}]})");
        m_server->setSeasonEpisodes("A", episodes("A", 10));
        // The third argument holds back B's answer, so that C's can overtake it further down.
        m_server->setSeasonEpisodes("B", episodes("B", 4), 400);
        m_server->setSeasonEpisodes("C", episodes("C", 2));
        const ItemPtr item = title("s1", "Series");
        auto *page = open<SeriesDetailPage>("SeriesDetailPage", item);
        QVERIFY(page);
        // No season has been chosen yet: the page loads the first one, A, by itself.
        QTRY_COMPARE(page->episodeCount(), 10);
        QCOMPARE(page->seasonNames(), QStringList({"Season A", "Season B", "Season C"}));
        QCOMPARE(item->genres, std::optional<QString>("Comedy"));
        QCOMPARE(item->actors, std::optional<QString>("Ann"));
        // Request 0 is the item, 1 its seasons and 2 the episodes of the first season.
        const auto seasonsRequest = m_server->server().requests().at(1);
        QCOMPARE(seasonsRequest.path + '?' + seasonsRequest.query,
                 "/emby/Shows/s1/Seasons?UserId=" + QString(MediaServerFixture::userId) +
                     "&Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ChildCount,ProductionYear,Status,EndDate&EnableTotalRecordCount=false");
        const auto episodesRequest = m_server->server().requests().at(2);
        QCOMPARE(episodesRequest.path + '?' + episodesRequest.query,
                 "/emby/Shows/s1/Episodes?UserId=" + QString(MediaServerFixture::userId) +
                     "&SeasonId=A&Fields=CanDelete,People,PrimaryImageAspectRatio,DateCreated,Genres,MediaStreams,MediaSources,Path,ParentId,Overview&ImageTypeLimit=1");

        // Episode 3 of ten: the season's list, index 2, the title with the full-width colon.
        page->chooseEpisode(2);
        QVERIFY(player());
        auto args = player()->args.value<ServerPlayerArgs>();
        // Put together from the series, the season, the episode's number and its name.
        QCOMPARE(args.name, QString("Show A Season A： 3 Episode 3"));
        QCOMPARE(args.startIndex, 2);
        // The player gets the whole season and not just the chosen episode, with startIndex
        // pointing into it.
        QCOMPARE(args.medias.size(), 10);
        QCOMPARE(args.media->id, std::optional<QString>("A-e3"));
        // The player recorded a position into the episode: asked again, it offers to resume.
        args.media->playbackPositionTicks = 36000000000;
        player()->close();
        page->chooseEpisode(2);
        // 36000000000 ticks are 3600 seconds. From one hour on the label has three parts, unlike
        // the film's 20:34.
        QCOMPARE(m_nav->topAs<ChoiceDialog>()->labels().value(1), QString("Play From 01:00:00"));
        m_nav->topAs<ChoiceDialog>()->close();

        // B is slow, C quick: only C's episodes stay.
        page->chooseSeason(1);
        QCOMPARE(page->selectedSeason(), 1);
        // The old episodes go as soon as another season is chosen, so A's are not shown under B
        // while B loads.
        QCOMPARE(page->episodeCount(), 0);
        page->chooseSeason(2);
        QTRY_COMPARE(page->episodeCount(), 2);
        // Gives B's late answer time to arrive. Without this wait the next check could pass before
        // B had any chance to replace C's two episodes with its four.
        QTest::qWait(600);
        QCOMPARE(page->episodeCount(), 2);
        QCOMPARE(page->episodes().at(0)->seasonId, std::optional<QString>("C"));
    }

    void seriesWithoutSeasons()
    {
        m_server->setRawAnswer(kUserPath + "/Items/s1", R"({"Id":"s1"})"); // no UserData: a toast
        auto *page = open<SeriesDetailPage>("SeriesDetailPage", title("s1", "Series"));
        // The seasons are asked for all the same; a route this server lacks is tried in both forms.
        QTRY_COMPARE(m_server->server().requestCount(), 3);
        // One item request and two for the seasons make three. The last is counted on arrival, so
        // the pause lets its answer reach the page before the checks.
        QTest::qWait(100);
        QVERIFY(page->seasonNames().isEmpty());
        QCOMPARE(page->episodeCount(), 0);
        QCOMPARE(m_toasts.size(), 1); // the failed seasons request is silent
    }
};

QTEST_MAIN(TitleDetailTest)
#include "TitleDetailTest.moc"
