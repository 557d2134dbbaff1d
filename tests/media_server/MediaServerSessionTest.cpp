#include "MediaServerFixture.h"

#include "media_server/MediaServerSession.h"
#include "media_server/ServerDialect.h"
#include "media_server/ServerFailure.h"
#include "platform/store/PreferenceStore.h"

#include <QtTest>

namespace {

const QString kUserPath = QStringLiteral("/Users/") + MediaServerFixture::userId;

QStringList idsOf(const ItemList &items)
{
    QStringList ids;
    for (const ItemPtr &item : items)
        ids.append(item->id.value_or(QString()));
    return ids;
}

// Two versions, the first with an external subtitle; the user's marks after them.
const QByteArray kVersionsAnswer = R"({"Id":"m1","Overview":"A story.","MediaSources":[)"
    R"({"Id":"v4k","MediaStreams":[{"Type":"Subtitle","Index":2,"Codec":"srt","IsExternal":true,"DisplayTitle":"English"}]},)"
    R"({"Id":"vhd","MediaStreams":[]}],"UserData":{"PlaybackPositionTicks":50000000,"IsFavorite":true},"PlaySessionId":"ps7"})";

} // namespace

class MediaServerSessionTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MediaServerFixture> m_server;
    Preferences m_prefs;
    std::unique_ptr<MediaServerSession> m_session;

    // Runs one call and waits for its answer.
    template <typename T, typename Call>
    ServerAnswer<T> answerOf(Call call)
    {
        std::optional<ServerAnswer<T>> answer;
        call([&answer](const ServerAnswer<T> &a) { answer = a; });
        [&] { QTRY_VERIFY(answer); }();
        return answer.value_or(ServerAnswer<T>{});
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_server = std::make_unique<MediaServerFixture>();
        ServerDialect::forgetAll();
        m_server->setLibraries({{"lib1", "Movies", "movies", MediaServerFixture::films(3)},
                                {"lib2", "Music", "music", {}}});
        m_session = std::make_unique<MediaServerSession>(m_server->source(), m_prefs);
    }
    void cleanup()
    {
        m_session.reset();
        m_server.reset();
        m_prefs = Preferences();
        m_dir.reset();
    }

    void listings_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("libraries") << "libraries" << QStringList{"lib1", "lib2"};
        QTest::newRow("library page") << "page" << QStringList{"film00001", "film00002", "film00003"};
        QTest::newRow("search") << "search" << QStringList{"film00002"};
        QTest::newRow("resume") << "resume" << QStringList{"e7"};
        QTest::newRow("season episodes") << "episodes" << QStringList{"e6", "e7"};
    }
    void listings()
    {
        QFETCH(QString, call);
        QFETCH(QStringList, ids);
        m_server->setResume(R"({"Items":[{"Id":"e7","Name":"Ep","Type":"Episode","SeriesName":"Show","UserData":{"PlaybackPositionTicks":10}}]})");
        m_server->setEpisodes(R"({"Items":[{"Id":"e6","Type":"Episode"},{"Id":"e7","Type":"Episode"}]})");
        const ServerAnswer<ItemList> answer = answerOf<ItemList>([&](MediaServerSession::Done<ItemList> done) {
            if (call == "libraries")
                m_session->libraries(this, done);
            else if (call == "page")
                m_session->libraryPage("lib1", 0, "SortName", "Ascending", false, this, done);
            else if (call == "search")
                m_session->search("Film 0002", this, done);
            else if (call == "resume")
                m_session->resume(this, done);
            else
                m_session->seasonEpisodes("s1", "se1", this, done);
        });
        QVERIFY(!answer.failed);
        QCOMPARE(idsOf(answer.value), ids);
    }

    // A listing that fails says why and whether the account was signed out; what was read
    // before a bad element stays.
    void listingFailures_data()
    {
        QTest::addColumn<bool>("revoked");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("signedOut");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("signed out") << true << QByteArray() << true << QString() << QStringList();
        QTest::newRow("not json") << false << QByteArray("{\"Items\":") << false << ServerFailure::unreadable() << QStringList();
        QTest::newRow("bad element") << false << QByteArray(R"({"Items":[{"Id":"a"},{"Id":7}]})") << false
                                     << ServerFailure::unreadable() << QStringList{"a"};
    }
    void listingFailures()
    {
        QFETCH(bool, revoked);
        QFETCH(QByteArray, json);
        QFETCH(bool, signedOut);
        QFETCH(QString, failure);
        QFETCH(QStringList, kept);
        if (revoked)
            m_server->revokeToken();
        else
            m_server->setResume(json);
        const ServerAnswer<ItemList> answer = answerOf<ItemList>(
            [&](MediaServerSession::Done<ItemList> done) { m_session->resume(this, done); });
        QVERIFY(answer.failed);
        QCOMPARE(answer.signedOut, signedOut);
        QVERIFY(!answer.failure.isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(answer.failure, failure);
        QCOMPARE(idsOf(answer.value), kept);
    }

    // Details and playback information read "MediaSources" alike: the title streamed with
    // its first version named, the subtitles of that version.
    void oneReadingOfMediaSources()
    {
        m_server->setRawAnswer(kUserPath + "/Items/m1", kVersionsAnswer);
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", kVersionsAnswer);
        const ServerAnswer<TitleInfo> details = answerOf<TitleInfo>(
            [&](MediaServerSession::Done<TitleInfo> done) { m_session->details("m1", this, done); });
        const ServerAnswer<PlaybackInfo> info = answerOf<PlaybackInfo>(
            [&](MediaServerSession::Done<PlaybackInfo> done) { m_session->playbackInfo("m1", this, done); });
        QVERIFY(!details.failed && !info.failed);
        QVERIFY(details.value.source && info.value.source);
        const QString address = m_server->address();
        for (const MediaSource &source : {*details.value.source, *info.value.source}) {
            QCOMPARE(source.id, QString("v4k"));
            QCOMPARE(source.playUrl, address + "/emby/Videos/m1/stream?static=true&MediaSourceId=v4k");
            QCOMPARE(source.subtitles, QList<JSubtitle>({{"English", address + "/emby/Videos/m1/v4k/Subtitles/2/Stream.srt"}}));
        }
        QCOMPARE(details.value.intro, QString("A story."));
        QVERIFY(details.value.marks);
        QCOMPARE(details.value.marks->favorite, true);
        QCOMPARE(details.value.marks->resumeTicks, 50000000);
        QCOMPARE(info.value.positionTicks, std::optional<qint64>(50000000));
        QCOMPARE(info.value.playSessionId, std::optional<QString>("ps7"));
        const TestHttpServer::Request asked = m_server->server().requests().constLast();
        QCOMPARE(asked.method, QByteArray("POST"));
        QCOMPARE(asked.body, MediaServerSession::playbackInfoBody());
    }

    // Playback information is read in the server's order: a missing step leaves the later out.
    void playbackInfoSteps_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("source");
        QTest::addColumn<bool>("position");
        QTest::addColumn<bool>("session");
        QTest::newRow("no sources") << QByteArray(R"({"UserData":{"PlaybackPositionTicks":5},"PlaySessionId":"s"})") << false << false << false;
        QTest::newRow("no user data") << QByteArray(R"({"MediaSources":[{"Id":"a"}],"PlaySessionId":"s"})") << true << false << false;
        QTest::newRow("session id a number") << QByteArray(R"({"MediaSources":[],"UserData":{},"PlaySessionId":4})") << true << true << false;
        QTest::newRow("whole") << QByteArray(R"({"MediaSources":[],"UserData":{},"PlaySessionId":"s"})") << true << true << true;
    }
    void playbackInfoSteps()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, source);
        QFETCH(bool, position);
        QFETCH(bool, session);
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", json);
        const ServerAnswer<PlaybackInfo> info = answerOf<PlaybackInfo>(
            [&](MediaServerSession::Done<PlaybackInfo> done) { m_session->playbackInfo("m1", this, done); });
        QVERIFY(!info.failed);
        QCOMPARE(info.value.source.has_value(), source);
        QCOMPARE(info.value.positionTicks.has_value(), position);
        QCOMPARE(info.value.playSessionId.has_value(), session);
    }

    void seasonsAsRecords()
    {
        m_server->setRawAnswer("/Shows/s1/Seasons", R"({"Items":[{"Id":"se1","Name":"Season 1"},{"Id":5,"Name":"Specials"}]})");
        const ServerAnswer<QList<Season>> answer = answerOf<QList<Season>>(
            [&](MediaServerSession::Done<QList<Season>> done) { m_session->seasons("s1", this, done); });
        QVERIFY(!answer.failed);
        QCOMPARE(answer.value.size(), 2);
        QCOMPARE(answer.value.at(0).id, std::optional<QString>("se1"));
        QCOMPARE(answer.value.at(1).id, std::nullopt); // a number is no id
        QCOMPARE(answer.value.at(1).name, std::optional<QString>("Specials"));
    }

    // The mark changes at once; the server is told by POST or DELETE.
    void favouriteMarks()
    {
        const QString path = "/emby" + kUserPath + "/FavoriteItems/m1";
        QSignalSpy changed(m_session.get(), &MediaServerSession::favoriteChanged);
        m_session->setFavorite("m1", true);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0), QVariantList({"m1", true}));
        QTRY_COMPARE(m_server->server().requestCount(path), 1); // two requests may arrive in either order
        m_session->setFavorite("m1", false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1), QVariantList({"m1", false}));
        QTRY_COMPARE(m_server->server().requestCount(path), 2);
        QStringList methods;
        for (const TestHttpServer::Request &request : m_server->server().requests())
            methods.append(QString::fromLatin1(request.method));
        QCOMPARE(methods, QStringList({"POST", "DELETE"}));
    }

    // An answer whose asker has gone reaches nobody.
    void answerAfterTheAskerWent()
    {
        m_server->setDelayMs(200);
        bool called = false;
        auto *asker = new QObject;
        m_session->libraries(asker, [&called](const ServerAnswer<ItemList> &) { called = true; });
        delete asker;
        bool second = false;
        m_session->libraries(this, [&second](const ServerAnswer<ItemList> &) { second = true; });
        QTRY_VERIFY(second);
        QVERIFY(!called);
    }
};

QTEST_MAIN(MediaServerSessionTest)
#include "MediaServerSessionTest.moc"
