#include "media_server/MediaServerSession.h"

#include "common/ScreenContext.h"
#include "media_server/MediaServerClient.h"
#include "media_server/ServerFailure.h"
#include "media_server/ServerItemReader.h"
#include "media_server/ServerPaths.h"
#include "media_server/SignInRepair.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"
#include "tool/EventBus.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

template <typename T>
ServerAnswer<T> failedAnswer(const HttpResponse &response, T value = {})
{
    return {std::move(value), true, SignInRepair::signedOut(response), ServerFailure::describe(response)};
}

// The only reader of "MediaSources": details and playback information both go through it.
// The stream is asked of the title with its version named (the server's streaming route
// takes the item's id and the version as "MediaSourceId"); a version's own id is no item.
std::optional<MediaSource> firstSource(const QJsonObject &answer, const QString &itemId, const MediaServerClient &client)
{
    const QJsonValue sources = answer.value(QLatin1String("MediaSources"));
    if (!sources.isArray())
        return std::nullopt;
    const QJsonObject source = sources.toArray().at(0).toObject();
    MediaSource out;
    out.id = source.value(QLatin1String("Id")).toString();
    out.playUrl = client.streamAddress(itemId, out.id);
    out.subtitles = TitleDetails::externalSubtitles(source, client.networkAddress(), itemId, out.id,
                                                    [&client](const QString &p) { return client.serverPath(p); });
    return out;
}

std::optional<UserMarks> marksOf(const QJsonObject &answer)
{
    const QJsonValue userData = answer.value(QLatin1String("UserData"));
    if (!userData.isObject())
        return std::nullopt;
    const QJsonObject data = userData.toObject();
    return UserMarks{data.value(QLatin1String("IsFavorite")).toBool(),
                     ServerItemReader::integer(data.value(QLatin1String("PlaybackPositionTicks"))).value_or(0)};
}

} // namespace

const int MediaServerSession::pageSize = ServerPaths::pageSize;

MediaServerSession::MediaServerSession(const NetworkFolder &folder, const Preferences &prefs, EventBus *events,
                                       QObject *parent)
    : QObject(parent), m_folder(folder), m_events(events), m_client(new MediaServerClient(folder, this))
{
    m_client->keepDialectIn(prefs);
}

MediaServerSession::~MediaServerSession() = default;

MediaServerSession *MediaServerSession::of(const ScreenContext &context, const NetworkFolder &account, QObject *owner)
{
    if (context.mediaServerSession)
        return context.mediaServerSession(account, owner);
    return new MediaServerSession(account, context.prefs, context.events, owner);
}

QString MediaServerSession::user() const
{
    return m_client->user();
}

void MediaServerSession::list(const QString &path, int rule, const QObject *context, Done<ItemList> done)
{
    m_client->get(path, context, [rule, done = std::move(done)](const HttpResponse &response) {
        ItemList items;
        const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
        if (!answer || !ServerItemReader::read(*answer, ServerItemReader::Rule(rule), items)) {
            done(failedAnswer(response, items));
            return;
        }
        done({items});
    });
}

void MediaServerSession::libraries(const QObject *context, Done<ItemList> done)
{
    list(ServerPaths::views(user()), int(ServerItemReader::Rule::Libraries), context, std::move(done));
}

void MediaServerSession::libraryPage(const QString &library, int start, const QString &sortBy,
                                     const QString &sortOrder, bool series, const QObject *context,
                                     Done<ItemList> done)
{
    list(ServerPaths::libraryPage(user(), start, library, sortBy, sortOrder, series),
         int(ServerItemReader::Rule::Titles), context, std::move(done));
}

void MediaServerSession::favorites(const QObject *context, Done<ItemList> done)
{
    list(ServerPaths::favorites(user()), int(ServerItemReader::Rule::Titles), context, std::move(done));
}

void MediaServerSession::resume(const QObject *context, Done<ItemList> done)
{
    list(ServerPaths::resume(user()), int(ServerItemReader::Rule::Resume), context, std::move(done));
}

void MediaServerSession::search(const QString &keyword, const QObject *context, Done<ItemList> done)
{
    list(ServerPaths::search(user(), keyword), int(ServerItemReader::Rule::Titles), context, std::move(done));
}

void MediaServerSession::episodes(const QString &series, const QString &season, const QObject *context,
                                  Done<ItemList> done)
{
    list(ServerPaths::seriesEpisodes(series, season, user()), int(ServerItemReader::Rule::Episodes), context,
         std::move(done));
}

void MediaServerSession::seasonEpisodes(const QString &series, const QString &season, const QObject *context,
                                        Done<ItemList> done)
{
    list(ServerPaths::seasonEpisodes(series, season, user()), int(ServerItemReader::Rule::Episodes), context,
         std::move(done));
}

void MediaServerSession::details(const QString &id, const QObject *context, Done<TitleInfo> done)
{
    m_client->get(ServerPaths::item(user(), id), context, [this, id, done = std::move(done)](const HttpResponse &response) {
        const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
        if (!answer) {
            done(failedAnswer<TitleInfo>(response));
            return;
        }
        TitleInfo info;
        info.intro = answer->value(QLatin1String("Overview")).toString();
        info.area = TitleDetails::joined(answer->value(QLatin1String("ProductionLocations")));
        info.genres = TitleDetails::joined(answer->value(QLatin1String("Genres")));
        Item people;
        TitleDetails::readPeople(answer->value(QLatin1String("People")), people);
        info.people = people.people;
        info.director = people.director.value_or(QString());
        info.actors = people.actors.value_or(QString());
        info.source = firstSource(*answer, id, *m_client);
        info.marks = marksOf(*answer);
        done({info});
    });
}

void MediaServerSession::seasons(const QString &series, const QObject *context, Done<QList<Season>> done)
{
    m_client->get(ServerPaths::seriesSeasons(series, user()), context, [done = std::move(done)](const HttpResponse &response) {
        const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
        if (!answer) {
            done(failedAnswer<QList<Season>>(response));
            return;
        }
        QList<Season> seasons;
        for (const QJsonValue &value : answer->value(QLatin1String("Items")).toArray()) {
            const QJsonObject season = value.toObject();
            Season record;
            if (season.value(QLatin1String("Id")).isString())
                record.id = season.value(QLatin1String("Id")).toString();
            if (season.value(QLatin1String("Name")).isString())
                record.name = season.value(QLatin1String("Name")).toString();
            seasons.append(record);
        }
        done({seasons});
    });
}

void MediaServerSession::setFavorite(const QString &id, bool favorite)
{
    const QString path = ServerPaths::favorite(user(), id);
    // Neither the answer nor a failure matters: the mark shows the new state at once.
    if (favorite)
        m_client->postJson(path, {}, this, [](const HttpResponse &) {});
    else
        m_client->remove(path, this, [](const HttpResponse &) {});
    emit favoriteChanged(id, favorite);
}

void MediaServerSession::playbackInfo(const QString &id, const QObject *context, Done<PlaybackInfo> done)
{
    m_client->postJson(ServerPaths::playbackInfo(id, user()), playbackInfoBody(), context,
                       [this, id, done = std::move(done)](const HttpResponse &response) {
                           const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
                           if (!answer) {
                               done(failedAnswer<PlaybackInfo>(response));
                               return;
                           }
                           // In the server's order: a missing step leaves the later ones out.
                           PlaybackInfo info;
                           info.source = firstSource(*answer, id, *m_client);
                           const std::optional<UserMarks> marks = info.source ? marksOf(*answer) : std::nullopt;
                           if (marks) {
                               info.positionTicks = marks->resumeTicks;
                               if (answer->value(QLatin1String("PlaySessionId")).isString())
                                   info.playSessionId = answer->value(QLatin1String("PlaySessionId")).toString();
                           }
                           done({info});
                       });
}

PlaybackReports *MediaServerSession::newReports() const
{
    return new PlaybackReports(m_folder, QCoreApplication::instance());
}

void MediaServerSession::reportStop(PlaybackReports &reports, const QByteArray &body, const QString &itemId,
                                    bool announce) const
{
    std::function<void()> settled;
    // The queue outlives this session: the bus is the root's and outlives both.
    if (announce && m_events)
        settled = [events = m_events, itemId] { events->publish(PlaybackStoppedEvent{itemId}); };
    reports.send(PlaybackReports::Kind::Stop, body, std::move(settled));
}

QByteArray MediaServerSession::reportBody(PlaybackReports::Kind kind, const QString &itemId,
                                          const QString &playSessionId, qint64 positionMs)
{
    // Speed and pause are not reported: the rate stays 1 and "IsPaused" false, and
    // "MediaSourceId" carries the title's id.
    const auto quoted = [](const QString &text) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    const QHash<QString, QString> values{
        {QStringLiteral("PositionTicks"), QString::number(TitleDetails::msToTicks(positionMs))},
        {QStringLiteral("CanSeek"), QStringLiteral("true")},
        {QStringLiteral("PlayMethod"), QStringLiteral("\"DirectStream\"")},
        {QStringLiteral("PlaybackRate"), QStringLiteral("1")},
        {QStringLiteral("IsMuted"), QStringLiteral("false")},
        {QStringLiteral("MediaSourceId"), quoted(itemId)},
        {QStringLiteral("PlaySessionId"), quoted(playSessionId)},
        {QStringLiteral("ItemId"), quoted(itemId)},
        {QStringLiteral("PlaylistIndex"), QStringLiteral("0")},
        {QStringLiteral("IsPaused"), QStringLiteral("false")},
        {QStringLiteral("NowPlayingQueue"), QStringLiteral("[{\"PlaylistItemId\":\"playlistItem0\",\"Id\":%1}]").arg(quoted(itemId))},
        {QStringLiteral("PlaylistLength"), QStringLiteral("1")},
        {QStringLiteral("RepeatMode"), QStringLiteral("\"RepeatNone\"")},
        {QStringLiteral("EventName"), QStringLiteral("\"TimeUpdate\"")},
    };
    QStringList order;
    switch (kind) {
    case PlaybackReports::Kind::Start:
        order = {"PositionTicks", "CanSeek", "PlayMethod", "PlaybackRate", "IsMuted", "MediaSourceId",
                 "PlaySessionId", "ItemId", "PlaylistIndex", "IsPaused", "NowPlayingQueue", "PlaylistLength"};
        break;
    case PlaybackReports::Kind::Progress:
        order = {"PlaylistLength", "RepeatMode", "PositionTicks", "IsPaused", "PlaylistIndex", "PlayMethod", "CanSeek",
                 "ItemId", "PlaySessionId", "PlaybackRate", "EventName", "MediaSourceId", "IsMuted"};
        break;
    case PlaybackReports::Kind::Stop:
        order = {"PlayMethod", "PlaylistIndex", "PlaybackRate", "RepeatMode", "CanSeek", "ItemId", "MediaSourceId",
                 "PositionTicks", "PlaylistLength", "IsMuted", "PlaySessionId", "IsPaused"};
        break;
    }
    QStringList members;
    for (const QString &key : order)
        members.append(QLatin1Char('"') + key + QStringLiteral("\":") + values.value(key));
    return (QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}')).toUtf8();
}

QByteArray MediaServerSession::playbackInfoBody()
{
    const QString h264 = QStringLiteral(
        R"([{"IsRequired":false,"Property":"IsAnamorphic","Condition":"NotEquals","Value":"true"},)"
        R"({"Value":"high|main|baseline|constrained baseline","Property":"VideoProfile","IsRequired":false,"Condition":"EqualsAny"},)"
        R"({"Value":"80","Property":"VideoLevel","IsRequired":false,"Condition":"LessThanEqual"},)"
        R"({"Property":"IsInterlaced","IsRequired":false,"Condition":"NotEquals","Value":"true"}])");
    const QString hevc = QStringLiteral(
        R"([{"Value":"true","IsRequired":false,"Condition":"NotEquals","Property":"IsAnamorphic"},)"
        R"({"Condition":"EqualsAny","Value":"high|main|main 10","IsRequired":false,"Property":"VideoProfile"},)"
        R"({"Value":"175","IsRequired":false,"Condition":"LessThanEqual","Property":"VideoLevel"},)"
        R"({"Property":"IsInterlaced","Value":"true","IsRequired":false,"Condition":"NotEquals"}])");
    const QString subtitles = QStringLiteral(
        R"([{"Method":"Embed","Format":"ass"},{"Method":"Embed","Format":"ssa"},{"Method":"Embed","Format":"subrip"},)"
        R"({"Format":"sub","Method":"Embed"},{"Method":"Embed","Format":"pgssub"},{"Format":"subrip","Method":"External"},)"
        R"({"Format":"sub","Method":"External"},{"Format":"ass","Method":"External"},{"Format":"ssa","Method":"External"},)"
        R"({"Method":"External","Format":"vtt"},{"Format":"ass","Method":"External"},{"Method":"External","Format":"ssa"}])");
    const QString profile =
        QStringLiteral(R"({"DeviceProfile":{"TranscodingProfiles":[{"AudioCodec":"aac,mp3,wav,ac3,eac3,flac,opus",)"
                       R"("BreakOnNonKeyFrames":true,"Type":"Video","Protocol":"hls","MaxAudioChannels":"6",)"
                       R"("VideoCodec":"hevc,h264,mpeg4","Container":"ts","Context":"Streaming","MinSegments":2}],)"
                       R"("MaxStreamingBitrate":40000000,"CodecProfiles":[{"Codec":"h264","ApplyConditions":%1,)"
                       R"("Type":"Video"},{"Type":"Video","ApplyConditions":%2,"Codec":"hevc"}],"MaxStaticBitrate":40000000,)"
                       R"("ContainerProfiles":[],"ResponseProfiles":[{"Container":"m4v","MimeType":"video/mp4","Type":"Video"}],)"
                       R"("SubtitleProfiles":%3,"MusicStreamingTranscodingBitrate":40000000,"DirectPlayProfiles":[{)"
                       R"("VideoCodec":"h264,hevc,dvhe,dvh1,h264,hevc,hev1,mpeg4,vp9",)"
                       R"("AudioCodec":"aac,mp3,wav,ac3,eac3,flac,truehd,dts,dca,opus","Container":"mov,mp4,mkv,webm",)"
                       R"("Type":"Video"}]}})")
            .arg(h264, hevc, subtitles);
    return profile.toUtf8();
}

bool MediaServerSession::offerSignIn(Screen *screen, bool signedOut,
                                     std::function<void(const NetworkFolder &signedIn)> signedIn) const
{
    return SignInRepair::offer(screen, m_folder, signedOut, std::move(signedIn));
}

QString MediaServerSession::primaryImage(const QString &id, const QString &tag, int width) const
{
    return m_client->primaryImage(id, tag, width);
}

QString MediaServerSession::backdropImage(const QString &id, const QString &tag, int width) const
{
    return m_client->backdropImage(id, tag, width);
}

HttpHeaders MediaServerSession::requestHeaders() const
{
    return m_client->requestHeaders();
}
