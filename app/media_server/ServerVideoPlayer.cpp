#include "media_server/ServerVideoPlayer.h"

#include "media_server/MediaServerClient.h"
#include "media_server/PlaybackReports.h"
#include "tool/EventBus.h"
#include "media_server/MediaSourceReader.h"
#include "media_server/ServerItemReader.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"
#include "tool/Clock.h"
#include "tool/DeviceIdentity.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kProgressEveryMs = 10000;

PlayerArgs playerArgs(const ServerPlayerArgs &args)
{
    // A list that could not be fetched still plays the title itself.
    if (args.medias.isEmpty() || args.startIndex < 0 || args.startIndex >= args.medias.size())
        return {args.media ? ItemList{args.media} : ItemList{}, 0, {}};
    return {args.medias, args.startIndex, {}};
}

} // namespace

ServerVideoPlayer::ServerVideoPlayer(const ScreenContext &context, const ServerPlayerArgs &args, QObject *parent)
    : FileVideoPlayer(context, playerArgs(args), parent),
      m_folder(args.networkFolder),
      m_client(new MediaServerClient(m_folder, this)),
      m_reports(new PlaybackReports(m_folder, QCoreApplication::instance())),
      m_displayName(args.name),
      m_sessionId(newTimeUuid().remove(QLatin1Char('-'))),
      m_firstStartMs(args.startPositionMs)
{
    m_client->keepDialectIn(context.prefs);
    setStartPosition(args.startPositionMs);
    connect(playback(), &PlaybackPresenter::positionReported, this, [this](qint64 ms) {
        // Between a title's stop report and the next one's start, positions belong to neither.
        if (ms >= 1000 && !m_playingId.isEmpty())
            m_lastPositionMs = ms;
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &ServerVideoPlayer::quitting);
}

ServerVideoPlayer::~ServerVideoPlayer()
{
    if (m_reports)
        m_reports->retire();
}

QByteArray ServerVideoPlayer::playbackInfoBody()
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

MediaHeaders ServerVideoPlayer::requestHeaders() const
{
    MediaHeaders headers;
    for (const auto &[name, value] : m_client->requestHeaders())
        headers.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    return headers;
}

HttpHeaders ServerVideoPlayer::subtitleHeaders() const
{
    return m_client->requestHeaders();
}

void ServerVideoPlayer::prepareItem(bool firstOpen, std::function<void()> go)
{
    const ItemPtr item = currentItem();
    if (firstOpen) {
        setReady(true); // the video area is black until the picture comes
    } else {
        ++m_progressGeneration;
        reportStop(false); // the title left, before anything of the next one
        const Item &title = *item;
        m_displayName = title.displayName();
        if (title.type == QLatin1String("Episode"))
            m_displayName = title.seriesName.value_or(QString()) + QLatin1Char(' ') + title.seasonName.value_or(QString())
                + QStringLiteral(": ") + QString::number(currentIndex() + 1) + QLatin1Char(' ') + title.displayName();
        emit itemChanged();
    }
    setLoading(true);
    const QString path = QStringLiteral("/emby/Items/%1/PlaybackInfo?AutoOpenLiveStream=false&IsPlayback=false&UserId=%2")
                             .arg(item->id.value_or(QString()), m_client->user());
    const int generation = ++m_infoGeneration;
    m_client->postJson(path, playbackInfoBody(), this, [this, item, go, generation](const HttpResponse &response) {
        if (generation != m_infoGeneration)
            return; // another title was chosen meanwhile: its own answer decides
        readPlaybackInfo(*item, response);
        setLoading(false);
        go();
    });
}

// In the server's order; a step that fails ends the reading and keeps what came before.
void ServerVideoPlayer::readPlaybackInfo(Item &item, const HttpResponse &response)
{
    const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
    if (!answer)
        return;
    if (!MediaSourceReader::readFirst(*answer, *m_client, item))
        return;
    const QJsonValue userData = answer->value(QLatin1String("UserData"));
    if (!userData.isObject())
        return;
    item.playbackPositionTicks =
        ServerItemReader::integer(userData.toObject().value(QLatin1String("PlaybackPositionTicks"))).value_or(0);
    if (answer->value(QLatin1String("PlaySessionId")).isString())
        m_sessionId = answer->value(QLatin1String("PlaySessionId")).toString();
}

void ServerVideoPlayer::itemStarted()
{
    const ItemPtr item = currentItem();
    m_playingId = item ? item->id.value_or(QString()) : QString();
    // The first title starts where it was resumed, the next ones from their beginning.
    m_lastPositionMs = std::exchange(m_firstStartMs, std::nullopt).value_or(0);
    m_reports->send(PlaybackReports::Kind::Start,
                    reportFields({"PositionTicks", "CanSeek", "PlayMethod", "PlaybackRate", "IsMuted", "MediaSourceId",
                                  "PlaySessionId", "ItemId", "PlaylistIndex", "IsPaused", "NowPlayingQueue",
                                  "PlaylistLength"})
                        .toUtf8());
    scheduleProgress(++m_progressGeneration);
}

void ServerVideoPlayer::scheduleProgress(int generation)
{
    context().time().callLater(kProgressEveryMs, this, [this, generation] {
        if (generation != m_progressGeneration || !isOpen())
            return;
        m_reports->send(PlaybackReports::Kind::Progress,
                        reportFields({"PlaylistLength", "RepeatMode", "PositionTicks", "IsPaused", "PlaylistIndex",
                                      "PlayMethod", "CanSeek", "ItemId", "PlaySessionId", "PlaybackRate", "EventName",
                                      "MediaSourceId", "IsMuted"})
                            .toUtf8());
        scheduleProgress(generation);
    });
}

void ServerVideoPlayer::closing()
{
    ++m_progressGeneration;
    reportStop(true);
    FileVideoPlayer::closing();
}

void ServerVideoPlayer::reportStop(bool leaving)
{
    // Leaving, the screen reports even a title that never started; between titles only one
    // that did.
    if (m_stopSent || !m_reports || (!leaving && m_playingId.isEmpty()))
        return;
    m_stopSent = leaving;
    const QString id = m_playingId;
    std::function<void()> settled;
    if (leaving) {
        // The lists that show resume points reload once the server has taken this one.
        settled = [bus = &context().bus(), id] { bus->publish(PlaybackStoppedEvent{id}); };
    }
    m_reports->send(PlaybackReports::Kind::Stop,
                    reportFields({"PlayMethod", "PlaylistIndex", "PlaybackRate", "RepeatMode", "CanSeek", "ItemId",
                                  "MediaSourceId", "PositionTicks", "PlaylistLength", "IsMuted", "PlaySessionId",
                                  "IsPaused"})
                        .toUtf8(),
                    std::move(settled));
    m_playingId.clear();
}

// The window closed while playing: the server hears of the stop; the program's end waits for
// every queue of reports together (PlaybackReports::settleAllWithin).
void ServerVideoPlayer::quitting()
{
    if (!isOpen())
        return;
    ++m_progressGeneration;
    reportStop(true);
}

// A report's members in the given order. Speed and pause are not reported: the rate stays 1
// and "IsPaused" false, and "MediaSourceId" carries the title's id.
QString ServerVideoPlayer::reportFields(const QStringList &order) const
{
    const ItemPtr item = currentItem();
    const QString id = !m_playingId.isEmpty() ? m_playingId : item ? item->id.value_or(QString()) : QString();
    const auto quoted = [](const QString &text) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    const QHash<QString, QString> values{
        {QStringLiteral("PositionTicks"), QString::number(TitleDetails::msToTicks(m_lastPositionMs))},
        {QStringLiteral("CanSeek"), QStringLiteral("true")},
        {QStringLiteral("PlayMethod"), QStringLiteral("\"DirectStream\"")},
        {QStringLiteral("PlaybackRate"), QStringLiteral("1")},
        {QStringLiteral("IsMuted"), QStringLiteral("false")},
        {QStringLiteral("MediaSourceId"), quoted(id)},
        {QStringLiteral("PlaySessionId"), quoted(m_sessionId)},
        {QStringLiteral("ItemId"), quoted(id)},
        {QStringLiteral("PlaylistIndex"), QStringLiteral("0")},
        {QStringLiteral("IsPaused"), QStringLiteral("false")},
        {QStringLiteral("NowPlayingQueue"), QStringLiteral("[{\"PlaylistItemId\":\"playlistItem0\",\"Id\":%1}]").arg(quoted(id))},
        {QStringLiteral("PlaylistLength"), QStringLiteral("1")},
        {QStringLiteral("RepeatMode"), QStringLiteral("\"RepeatNone\"")},
        {QStringLiteral("EventName"), QStringLiteral("\"TimeUpdate\"")},
    };
    QStringList members;
    for (const QString &key : order)
        members.append(QLatin1Char('"') + key + QStringLiteral("\":") + values.value(key));
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
}


