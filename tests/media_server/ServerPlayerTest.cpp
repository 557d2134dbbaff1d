/*
 * Runs ServerVideoPlayer against a local HTTP server with canned answers and checks the requests
 * it sends, the streams it opens and the playback reports it makes. A test sets the answers first,
 * then pushes a player through play(), waits in the event loop until the expected requests are
 * recorded, and compares their paths, headers and bodies. Time and playback are driven by hand:
 * the fake engine is told how far it has played and the manual clock is moved forward, so a long
 * session takes little real time. The fixture is rebuilt around each test, and one test swaps the
 * fake engine for the mpv one.
 */
#include "FakeMediaEngine.h"
#include "ManualClock.h"
#include "MediaClips.h"
#include "MediaServerFixture.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "media_server/MediaServerClient.h"
#include "media_server/PlaybackReports.h"
#include "tool/EventBus.h"
#include "media_server/ServerDialect.h"
#include "media_server/ServerItemReader.h"
#include "media_server/TitleDetails.h"
#include "media_server/ServerVideoPlayer.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/store/PreferenceStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The member names of a JSON text in the order they are written.
QStringList keysInOrder(const QByteArray &json)
{
    // The raw text is scanned because a parsed QJsonObject no longer knows the written order.
    // Nesting is flattened and repeated names are kept: {"A":{"B":1},"B":2} gives A, B, B. A name
    // matches only if it is made of plain letters and its colon follows the closing quote
    // directly, so the text must be compact JSON.
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("\"([A-Za-z]+)\":"));
    for (auto it = key.globalMatch(QString::fromUtf8(json)); it.hasNext();)
        keys.append(it.next().captured(1));
    return keys;
}

// Builds an answer with one source, "src-" plus the id, that has an external subtitle at index 3.
// With userData false the UserData member is left out altogether, which makes the player keep its
// own session id instead of "server-session"; reportsOverASession relies on that.
QByteArray playbackInfo(const QString &id, bool userData)
{
    return QStringLiteral(R"({"MediaSources":[{"Id":"src-%1","Protocol":"File","MediaStreams":[)"
                          R"({"Type":"Subtitle","Index":3,"Codec":"srt","IsExternal":true,"DisplayTitle":"English"}]}],)"
                          R"(%2"PlaySessionId":"server-session"})")
        .arg(id, userData ? QStringLiteral(R"("UserData":{"PlaybackPositionTicks":0},)") : QString())
        .toUtf8();
}

} // namespace

// QtTest runs init() before and cleanup() after each test function, and again for each data row,
// so tests share no server, screen or clock. A slot ending in _data supplies the rows for the slot
// of the same name.
class ServerPlayerTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MediaServerFixture> m_server;
    std::unique_ptr<Navigator> m_nav;
    ManualClock m_clock;
    Preferences m_prefs;
    // Keeps plain pointers to m_nav's navigator and to m_clock, so it is filled again in init()
    // whenever those are renewed.
    ScreenContext m_context;
    // Null until a player has the factory in init() make an engine, and null again once that
    // engine is destroyed. Hence the first wait in a test asks whether it is set before reading
    // from it.
    QPointer<FakeMediaEngine> m_engine;

    NetworkFolder folder() const { return m_server->source(); }
    // Episode n gets the id "e<n>", which the canned answers must use in their paths. Items are
    // shared pointers, so a test can look at what the player wrote into them.
    static ItemPtr episode(int n)
    {
        auto item = std::make_shared<Item>();
        item->id = QString("e%1").arg(n);
        item->name = QString("Episode %1").arg(n);
        item->type = "Episode";
        item->seriesName = "Show A";
        item->seasonName = "Season 1";
        return item;
    }
    // The player goes to the navigator, and no test deletes it. The pointer returned is for
    // driving and inspecting the player while it is on screen.
    ServerVideoPlayer *play(const ServerPlayerArgs &args)
    {
        auto *player = new ServerVideoPlayer(m_context, args);
        m_nav->push(player);
        return player;
    }
    // Matches a part of the path, so "/Sessions/Playing" also finds the Progress and Stopped
    // reports below it. Counting start reports this way works only before the others arrive. The
    // result is a copy in the order of arrival and does not grow with later requests.
    QList<TestHttpServer::Request> requestsTo(const QString &pathPart) const
    {
        QList<TestHttpServer::Request> out;
        for (const auto &r : m_server->server().requests()) {
            if (r.path.contains(pathPart))
                out.append(r);
        }
        return out;
    }
    // A body that is not a JSON object gives an empty object, whose values read as 0 or an empty
    // string, so a broken body shows up as a wrong value in the comparison.
    static QJsonObject body(const TestHttpServer::Request &r) { return QJsonDocument::fromJson(r.body).object(); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_server = std::make_unique<MediaServerFixture>();
        m_nav = std::make_unique<Navigator>();
        // The factory notes the engine it makes in m_engine, which is how a test reaches the
        // engine inside a player.
        m_context = testContext(m_prefs, m_nav.get(), [this](QObject *parent) -> MediaEngine * {
            m_engine = new FakeMediaEngine(parent);
            return m_engine;
        });
        // Assigned in place, so the address handed to the context on the next line stays good for
        // the whole test while the time starts afresh.
        m_clock = ManualClock();
        m_context.clock = &m_clock;
        // A plain screen lies at the bottom, so that closing the player leaves the navigator with
        // a screen.
        m_nav->push(new Screen(m_context, QStringLiteral("none.qml")));
        // A static call, so it reaches state that renewing the members above does not.
        ServerDialect::forgetAll();
    }
    void cleanup()
    {
        // The order matters: the navigator with its screens goes while the server and preferences
        // they were given still exist, and the preferences are let go before the directory holding
        // their database is removed.
        m_nav.reset();
        m_server.reset();
        m_prefs = Preferences();
        m_dir.reset();
    }

    void playbackInfoRequest()
    {
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", playbackInfo("m1", true));
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->name = "Film";
        movie->type = "Movie";
        // The third argument is the start position in milliseconds; std::nullopt, as in other
        // tests, starts from the beginning.
        ServerVideoPlayer *player = play({movie, "Film", 1501, {movie}, 0, folder()});
        // The request and its answer need the event loop, which the QTRY macros keep running while
        // they evaluate the expression again and again.
        QTRY_COMPARE(m_engine ? m_engine->addresses.size() : 0, 1);
        const auto info = requestsTo("/PlaybackInfo").constFirst();
        QCOMPARE(info.method, QByteArray("POST"));
        QCOMPARE(info.path + '?' + info.query, "/emby/Items/m1/PlaybackInfo?AutoOpenLiveStream=false&IsPlayback=false&UserId=" + QString(MediaServerFixture::userId));
        QCOMPARE(info.header("X-Emby-Token"), QByteArray(MediaServerFixture::token));
        // The order is part of what is checked. Objects of the same kind even differ in it
        // (IsRequired, Property, Condition in one, Property, IsRequired, Condition in another), so
        // a body written out by QJsonObject, which sorts its members, would fail here.
        QCOMPARE(keysInOrder(info.body),
                 QStringList({"DeviceProfile", "TranscodingProfiles", "AudioCodec", "BreakOnNonKeyFrames", "Type", "Protocol",
                              "MaxAudioChannels", "VideoCodec", "Container", "Context", "MinSegments", "MaxStreamingBitrate",
                              "CodecProfiles", "Codec", "ApplyConditions",
                              "IsRequired", "Property", "Condition", "Value", "Value", "Property", "IsRequired", "Condition",
                              "Value", "Property", "IsRequired", "Condition", "Property", "IsRequired", "Condition", "Value",
                              "Type", "Type", "ApplyConditions",
                              "Value", "IsRequired", "Condition", "Property", "Condition", "Value", "IsRequired", "Property",
                              "Value", "IsRequired", "Condition", "Property", "Property", "Value", "IsRequired", "Condition",
                              "Codec", "MaxStaticBitrate", "ContainerProfiles", "ResponseProfiles", "Container", "MimeType",
                              "Type", "SubtitleProfiles",
                              "Method", "Format", "Method", "Format", "Method", "Format", "Format", "Method", "Method", "Format",
                              "Format", "Method", "Format", "Method", "Format", "Method", "Format", "Method", "Method", "Format",
                              "Format", "Method", "Method", "Format",
                              "MusicStreamingTranscodingBitrate", "DirectPlayProfiles", "VideoCodec", "AudioCodec", "Container",
                              "Type"}));
        const QJsonObject profile = body(info).value("DeviceProfile").toObject();
        const QJsonObject transcoding = profile.value("TranscodingProfiles").toArray().at(0).toObject();
        // Types count as well: the channel number is the text "6", while MinSegments is the number
        // 2, and QJsonValue does not treat text and number as equal.
        QCOMPARE(transcoding.value("MaxAudioChannels"), QJsonValue("6"));
        QCOMPARE(transcoding.value("MinSegments"), QJsonValue(2));
        QCOMPARE(transcoding.value("BreakOnNonKeyFrames"), QJsonValue(true));
        QCOMPARE(profile.value("MaxStreamingBitrate"), QJsonValue(40000000));
        QCOMPARE(profile.value("CodecProfiles").toArray().at(1).toObject().value("ApplyConditions").toArray().at(1).toObject().value("Value"),
                 QJsonValue("high|main|main 10"));
        const QJsonArray subtitleProfiles = profile.value("SubtitleProfiles").toArray();
        QCOMPARE(subtitleProfiles.size(), 12);
        QCOMPARE(subtitleProfiles.at(9).toObject(), (QJsonObject{{"Method", "External"}, {"Format", "vtt"}}));
        QCOMPARE(profile.value("DirectPlayProfiles").toArray().at(0).toObject().value("Container"), QJsonValue("mov,mp4,mkv,webm"));

        // The stream and its subtitle come from the answer; the engine gets the server headers
        // and the start position.
        QCOMPARE(m_engine->addresses.constFirst(), m_server->address() + "/emby/Videos/m1/stream?static=true&MediaSourceId=src-m1");
        QCOMPARE(m_engine->starts.constFirst(), std::optional<qint64>(1501));
        // The third header is derived from the first: mid(5) cuts the five characters "Emby " off
        // the identity, "MediaBrowser " takes their place, and the token is added at the end in
        // quotes.
        const MediaHeaders expected{{"X-Emby-Authorization", *folder().auth},
                                    {"X-Emby-Token", *folder().token},
                                    {"Authorization", "MediaBrowser " + folder().auth->mid(5) + ", Token=\"" + *folder().token + "\""}};
        QCOMPARE(m_engine->headers.constFirst(), expected);
        // The player writes the chosen source and the subtitle addresses back into the shared
        // item. The subtitle path is put together from the item id, the source id and the stream
        // index 3.
        QCOMPARE(movie->mediaSourceId, std::optional<QString>("src-m1"));
        QCOMPARE(movie->subtitles.constFirst().url, m_server->address() + "/emby/Videos/m1/src-m1/Subtitles/3/Stream.srt");
        QTRY_COMPARE(requestsTo("/Subtitles/").size(), 1);
        QCOMPARE(requestsTo("/Subtitles/").constFirst().header("X-Emby-Token"), QByteArray(MediaServerFixture::token));
        QCOMPARE(player->sessionId(), QString("server-session"));
        QCOMPARE(player->title(), QString("Film"));
        // Resumed: the start report says where.
        QTRY_COMPARE(m_server->reports().size(), 1);
        // A tick is a ten-thousandth of a millisecond: 1501 ms * 10000 = 15010000. The position is
        // the one asked for, as the test has not moved the engine.
        QCOMPARE(body(m_server->reports().constFirst()).value("PositionTicks").toDouble(), 15010000.0);
    }

    // A title in two versions: the engine streams the title with the first version named,
    // the one whose subtitles it gets.
    void severalVersions()
    {
        // Only the first version has a subtitle, so taking the second one would leave the list
        // read below empty.
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", R"({"MediaSources":[)"
            R"({"Id":"v4k","MediaStreams":[{"Type":"Subtitle","Index":2,"Codec":"srt","IsExternal":true,"DisplayTitle":"English"}]},)"
            R"({"Id":"vhd","MediaStreams":[]}],"UserData":{"PlaybackPositionTicks":0},"PlaySessionId":"s"})");
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        play({movie, "Film", std::nullopt, {movie}, 0, folder()});
        QTRY_COMPARE(m_engine ? m_engine->addresses.size() : 0, 1);
        QCOMPARE(m_engine->addresses.constFirst(), m_server->address() + "/emby/Videos/m1/stream?static=true&MediaSourceId=v4k");
        QCOMPARE(movie->subtitles.constFirst().url, m_server->address() + "/emby/Videos/m1/v4k/Subtitles/2/Stream.srt");
    }

    // Positions near the largest tick count, from a server's resume point or from the engine,
    // reach the server as the largest count, never wrapped to a negative one.
    void positionsNearTheLargestTicks_data()
    {
        QTest::addColumn<qint64>("resumeTicks"); // as a server's answer holds it; 0: none
        QTest::addColumn<qint64>("playedToMs");  // 0: not played
        // 2^63 - 1 ticks, or 922337203685477 whole milliseconds. One more millisecond, as in the
        // rows below, makes 9223372036854780000 ticks, which no longer fits into 64 bits.
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        // The largest tick count a JSON number (a double) holds below 2^63.
        const qint64 nearTheEnd = qint64(std::nextafter(9223372036854775808.0, 0.0));
        // This is 2^63 - 1024 = 9223372036854774784, as doubles of this size lie 1024 apart. Cut
        // down to whole milliseconds it would come back as 9223372036854770000 ticks, not the
        // largest count; rounded up to 922337203685478 ms it passes the limit and is held there.
        QTest::newRow("resumed near the end") << nearTheEnd << qint64(0);
        QTest::newRow("played past the end") << qint64(0) << qint64(largest / 10000 + 1);
        QTest::newRow("both") << nearTheEnd << qint64(largest / 10000 + 1);
    }
    void positionsNearTheLargestTicks()
    {
        QFETCH(qint64, resumeTicks);
        QFETCH(qint64, playedToMs);
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", playbackInfo("m1", true));
        const QJsonObject userData =
            QJsonDocument::fromJson(QStringLiteral(R"({"PlaybackPositionTicks":%1})").arg(resumeTicks).toUtf8()).object();
        // Reads the number through JSON as a server's answer would bring it. An unreadable value
        // becomes -1, which no row uses, so the comparison ends the test before the empty optional
        // is dereferenced below.
        const std::optional<qint64> ticks = ServerItemReader::integer(userData.value("PlaybackPositionTicks"));
        QCOMPARE(ticks.value_or(-1), resumeTicks);
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        const auto start = resumeTicks ? std::optional<qint64>(TitleDetails::ticksToMs(*ticks)) : std::nullopt;
        ServerVideoPlayer *player = play({movie, "Film", start, {movie}, 0, folder()});
        // The start report must be in before the engine is moved: its position is compared with
        // the resume point, and by then the engine exists.
        QTRY_COMPARE(m_server->reports().size(), 1);
        if (playedToMs)
            m_engine->playTo(playedToMs);
        player->close();
        QTRY_COMPARE(m_server->reports().size(), 2);
        // Compared as text, since a double cannot hold 2^63 - 1: it would round to 2^63 and hide a
        // count that is slightly off.
        const QString largest = QString::number(std::numeric_limits<qint64>::max());
        const QByteArray startBody = m_server->reports().at(0).body;
        const QByteArray stopBody = m_server->reports().at(1).body;
        if (resumeTicks)
            QVERIFY2(startBody.contains("\"PositionTicks\":" + largest.toUtf8()), startBody.constData());
        // Checked in all rows. In the first one nothing is played, so the stop must carry the
        // resume point itself.
        QVERIFY2(stopBody.contains("\"PositionTicks\":" + largest.toUtf8()), stopBody.constData());
    }

    // 95 s of playback: one start, nine progress reports, one stop at the last position.
    void reportsOverASession()
    {
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", playbackInfo("m1", false)); // no UserData
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        ServerVideoPlayer *player = play({movie, "Film", std::nullopt, {movie}, 0, folder()});
        QTRY_COMPARE(requestsTo("/Sessions/Playing").size(), 1);
        const QString generated = player->sessionId();
        // The answer had no UserData, so its "server-session" is not taken and the player makes an
        // id of 32 lowercase hex digits.
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(generated).hasMatch());
        for (int second = 1; second <= 95; ++second) {
            // The engine moves before the clock, so a report that falls due at 10 s already finds
            // the position at 10 s. The other way round it would say 9 s.
            m_engine->playTo(second * 1000);
            m_clock.advance(1000);
            if (second == 50)
                player->togglePlay(); // paused: the reports go on, unchanged
            // Reports go out one after the other: each is answered before the next falls due.
            if (second % 10 == 0)
                QTRY_COMPARE(requestsTo("/Sessions/Playing/Progress").size(), second / 10);
        }
        // The five seconds after 90 s do not fill another interval, so the count stays at nine.
        QTRY_COMPARE(requestsTo("/Sessions/Playing/Progress").size(), 9);
        player->close();
        QTRY_COMPARE(requestsTo("/Sessions/Playing/Stopped").size(), 1);

        const auto start = requestsTo("/Sessions/Playing").constFirst();
        QCOMPARE(start.path + '?' + start.query, QString("/emby/Sessions/Playing?reqformat=json"));
        QCOMPARE(keysInOrder(start.body), QStringList({"PositionTicks", "CanSeek", "PlayMethod", "PlaybackRate", "IsMuted",
                                                       "MediaSourceId", "PlaySessionId", "ItemId", "PlaylistIndex", "IsPaused",
                                                       "NowPlayingQueue", "PlaylistItemId", "Id", "PlaylistLength"}));
        const auto progress = requestsTo("/Sessions/Playing/Progress");
        // The three kinds of report have their own members and order: this one has EventName and
        // RepeatMode, the start report has NowPlayingQueue with an entry inside it.
        QCOMPARE(keysInOrder(progress.at(0).body),
                 QStringList({"PlaylistLength", "RepeatMode", "PositionTicks", "IsPaused", "PlaylistIndex", "PlayMethod",
                              "CanSeek", "ItemId", "PlaySessionId", "PlaybackRate", "EventName", "MediaSourceId", "IsMuted"}));
        QList<double> positions;
        for (const auto &report : progress) {
            positions.append(body(report).value("PositionTicks").toDouble());
            QCOMPARE(body(report).value("IsPaused"), QJsonValue(false)); // paused at 50 s: unchanged
        }
        QList<double> everyTenSeconds;
        for (int second = 10; second <= 90; second += 10)
            everyTenSeconds.append(second * 10000000.0);
        QCOMPARE(positions, everyTenSeconds);
        const auto stop = requestsTo("/Sessions/Playing/Stopped").constFirst();
        QCOMPARE(keysInOrder(stop.body), QStringList({"PlayMethod", "PlaylistIndex", "PlaybackRate", "RepeatMode", "CanSeek",
                                                      "ItemId", "MediaSourceId", "PositionTicks", "PlaylistLength", "IsMuted",
                                                      "PlaySessionId", "IsPaused"}));
        // 95 s * 10000000 ticks: the stop takes the engine's last position, not the 90 s of the
        // last progress report.
        QCOMPARE(body(stop).value("PositionTicks").toDouble(), 950000000.0);
        // Without UserData the reports name the item's own id as the source, not "src-m1" from the
        // answer.
        QCOMPARE(body(stop).value("MediaSourceId"), QJsonValue("m1"));
        QCOMPARE(body(stop).value("PlaySessionId"), QJsonValue(generated)); // no UserData: the generated id stays
    }

    // An episode plays to its end into the next: the server hears it stop at its own end
    // before the next one starts from 0; the last one's end closes the screen with its stop.
    void episodeEndsIntoTheNext()
    {
        for (int n : {9, 10})
            m_server->setRawAnswer(QString("/Items/e%1/PlaybackInfo").arg(n), playbackInfo(QString("e%1").arg(n), true));
        const ItemList season{episode(9), episode(10)};
        // The title passed in is shown as it is, with its full-width colon. That tells it apart
        // from the title the player builds for the next episode, which has an ordinary one.
        ServerVideoPlayer *player = play({season.at(0), "Show A Season 1： 1 Episode 9", std::nullopt, season, 0, folder()});
        QTRY_COMPARE(m_server->reports().size(), 1);
        QCOMPARE(player->title(), QString("Show A Season 1： 1 Episode 9"));
        // Plays 43 minutes, or 25800000000 ticks. The manual clock stands still meanwhile, so no
        // progress reports fall due and the counts below are starts and stops alone.
        for (qint64 ms = 1000; ms <= 2580000; ms += 1000)
            m_engine->playTo(ms);
        m_engine->finishStream();
        QTRY_COMPARE(m_engine->addresses.size(), 2);
        QTRY_COMPARE(m_server->reports().size(), 3);
        // Built from series, season, place in the list counted from 1, and name. The number is 2
        // although the episode is the tenth, as it is second in this list.
        QCOMPARE(player->title(), QString("Show A Season 1: 2 Episode 10"));
        m_engine->playTo(4000);
        m_engine->finishStream();
        QTRY_COMPARE(m_server->reports().size(), 4);

        // One line per report: the last part of its path, the item and the ticks. Format 'f'
        // without decimals keeps large counts in plain digits instead of an exponent.
        QStringList seen;
        for (const auto &report : m_server->reports())
            seen.append(QString("%1 %2 %3").arg(report.path.section('/', -1), body(report).value("ItemId").toString())
                            .arg(body(report).value("PositionTicks").toDouble(), 0, 'f', 0));
        QCOMPARE(seen, QStringList({"Playing e9 0", "Stopped e9 25800000000", "Playing e10 0", "Stopped e10 40000000"}));
        QCOMPARE(requestsTo("/PlaybackInfo").size(), 2);
    }

    // Two quick changes of title: the first one's late playback information neither hides
    // the spinner nor changes the session of the title chosen last.
    void olderPlaybackInfoDropped()
    {
        m_server->setRawAnswer("/Items/e1/PlaybackInfo", playbackInfo("e1", true));
        // The last value delays the answer in milliseconds: 300 for e2 and 900 for e3, so the
        // dropped title answers first. An empty UserData object is enough for the server's session
        // id to be taken.
        m_server->server().setAnswer("/emby/Items/e2/PlaybackInfo",
                                     {200, {}, QByteArray(R"({"MediaSources":[{"Id":"s2"}],"UserData":{},"PlaySessionId":"old"})"), 300});
        m_server->server().setAnswer("/emby/Items/e3/PlaybackInfo",
                                     {200, {}, QByteArray(R"({"MediaSources":[{"Id":"s3"}],"UserData":{},"PlaySessionId":"new"})"), 900});
        const ItemList season{episode(1), episode(2), episode(3)};
        ServerVideoPlayer *player = play({season.at(0), "e1", std::nullopt, season, 0, folder()});
        QTRY_COMPARE(m_engine ? m_engine->addresses.size() : 0, 1);
        // Entries count from 0, so these choose e2 and then e3, with no wait in between that would
        // let e2's answer arrive.
        player->chooseMenuEntry(FileVideoPlayer::Episodes, 1);
        player->chooseMenuEntry(FileVideoPlayer::Episodes, 2);
        QVERIFY(player->loading());
        QTRY_COMPARE(requestsTo("/PlaybackInfo").size(), 3);
        QTest::qWait(500); // the answer for e2 is in
        QVERIFY(player->loading());
        // Until e3 is answered, the session is still the one from e1: neither "old" nor an empty
        // id.
        QCOMPARE(player->sessionId(), QString("server-session"));
        QTRY_VERIFY(!player->loading());
        QCOMPARE(player->sessionId(), QString("new"));
        QCOMPARE(m_engine->addresses, QStringList({m_server->address() + "/emby/Videos/e1/stream?static=true&MediaSourceId=src-e1",
                                                   m_server->address() + "/emby/Videos/e3/stream?static=true&MediaSourceId=s3"}));
        // The late answer was dropped before it touched e2's item.
        QVERIFY(!season.at(1)->playUrl);
    }

    // A failed playback information request: nothing plays, no start report, and Back still
    // reports the stop.
    void failingPlaybackInfo()
    {
        m_server->server().setAnswer("/emby/Items/m1/PlaybackInfo", {500, {}, "fault"});
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        ServerVideoPlayer *player = play({movie, "Film", std::nullopt, {movie}, 0, folder()});
        QTRY_COMPARE(requestsTo("/PlaybackInfo").size(), 1);
        QTRY_VERIFY(!player->loading());
        // Gives a mistaken start report time to arrive; without the wait the two checks for
        // emptiness could pass too early.
        QTest::qWait(100);
        QVERIFY(m_engine->addresses.isEmpty());
        QVERIFY(m_server->reports().isEmpty());
        player->close();
        QTRY_COMPARE(m_server->reports().size(), 1);
        QCOMPARE(m_server->reports().constFirst().path, QString("/emby/Sessions/Playing/Stopped"));
    }

    // A server that takes reports and never answers them: a detail page's request and the
    // next episode's playback information still go through at once.
    void unansweredReportsHoldNothingUp()
    {
        // A negative delay means the server takes the reports but sends no answer.
        m_server->setReportDelayMs(-1);
        for (int n : {1, 2})
            m_server->setRawAnswer(QString("/Items/e%1/PlaybackInfo").arg(n), playbackInfo(QString("e%1").arg(n), true));
        const QString detail = QString("/Users/%1/Items/e2").arg(MediaServerFixture::userId);
        m_server->setRawAnswer(detail, R"({"Id":"e2","Name":"Episode 2"})");
        const ItemList season{episode(1), episode(2)};
        play({season.at(0), "e1", std::nullopt, season, 0, folder()});
        QTRY_COMPARE(m_server->reports().size(), 1);
        for (int second = 1; second <= 80; ++second) { // eight progress reports fall due
            m_engine->playTo(second * 1000);
            m_clock.advance(1000);
        }
        QTest::qWait(200);

        // The reports are never answered: what waited behind them would come only once a
        // report failed at its time limit, so both must come well before that.
        MediaServerClient browse(folder());
        // Stays 0 until the answer is in, so the wait below can tell "no answer yet" from a
        // status.
        int status = 0;
        browse.get("/emby" + detail, this, [&](const HttpResponse &r) { status = r.status; });
        m_engine->finishStream();
        QTRY_VERIFY_WITH_TIMEOUT(status != 0 && m_engine->addresses.size() == 2, PlaybackReports::kLimitMs / 2);
        QCOMPARE(status, 200);
        QCOMPARE(requestsTo("/PlaybackInfo").size(), 2);
    }

    // The lists of resume points reload once the server has taken the stop report.
    void stoppedOnceTheServerTookIt()
    {
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", playbackInfo("m1", true));
        m_server->setReportDelayMs(300);
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        ServerVideoPlayer *player = play({movie, "Film", std::nullopt, {movie}, 0, folder()});
        // A report counts as soon as it is received, so this wait can end while its answer is
        // still held back for 300 ms.
        QTRY_COMPARE(m_server->reports().size(), 1);
        QStringList stopped;
        int reportsThen = 0;
        const Subscription subscription = m_context.bus().subscribe<PlaybackStoppedEvent>([&](const PlaybackStoppedEvent &e) {
            stopped.append(e.itemId);
            // Counted inside the handler, at the moment of the event. A count taken afterwards
            // would not show that the stop came before it.
            reportsThen = int(m_server->reports().size());
        });
        QElapsedTimer clock;
        clock.start();
        player->close();
        QTRY_COMPARE(stopped, QStringList{"m1"});
        // The stop's own answer takes 300 ms, so an event sent out right after the report was
        // posted would come too early and fail here.
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(reportsThen, 2); // the stop had reached the server
    }

    // The real engine plays the server's stream, and the server saw the identity.
    void realEnginePlaysTheStream()
    {
        m_server->setStreamFile(MediaClips::testPattern(3));
        m_server->setRawAnswer("/Items/m1/PlaybackInfo", playbackInfo("m1", true));
        QPointer<MediaEngine> engine;
        // Must be replaced before play(), which hands the context to the player. The engine is
        // kept in a local pointer, as m_engine holds fake ones only.
        m_context.createEngine = [&engine](QObject *parent) -> MediaEngine * {
            engine = new MpvMediaEngine(MpvMediaEngine::Options{MpvOutput::Headless, {}}, parent);
            return engine;
        };
        auto movie = std::make_shared<Item>();
        movie->id = "m1";
        movie->type = "Movie";
        play({movie, "Film", std::nullopt, {movie}, 0, folder()});
        // A position of a second or more shows that the clip is really being played, not just
        // opened.
        QTRY_VERIFY_WITH_TIMEOUT(engine && engine->position() >= 1000, 15000);
        // The match is case-sensitive, so the subtitle's "Stream.srt" is not counted among the
        // video requests.
        const auto streams = requestsTo("/stream");
        QVERIFY(!streams.isEmpty());
        QCOMPARE(streams.constFirst().header("X-Emby-Token"), QByteArray(MediaServerFixture::token));
        QVERIFY(streams.constFirst().header("X-Emby-Authorization").startsWith("Emby UserId="));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included at the end, after the class.
QTEST_MAIN(ServerPlayerTest)
#include "ServerPlayerTest.moc"
