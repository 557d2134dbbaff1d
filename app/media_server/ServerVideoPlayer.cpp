#include "media_server/ServerVideoPlayer.h"

#include "media_server/MediaServerSession.h"
#include "media_server/PlaybackReports.h"
#include "tool/Clock.h"
#include "tool/DeviceIdentity.h"

#include <QCoreApplication>

namespace {

constexpr int kProgressEveryMs = 10000;

// The index is checked against the list here: with five titles, an index of 5 or -1 gives a list
// of the one title at index 0, or an empty list when there is no title either.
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
      m_session(MediaServerSession::of(context, m_folder, this)),
      m_reports(m_session->newReports()),
      m_displayName(args.name),
      m_sessionId(newTimeUuid().remove(QLatin1Char('-'))),
      m_firstStartMs(args.startPositionMs)
{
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

MediaHeaders ServerVideoPlayer::requestHeaders() const
{
    MediaHeaders headers;
    for (const auto &[name, value] : m_session->requestHeaders())
        headers.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    return headers;
}

HttpHeaders ServerVideoPlayer::subtitleHeaders() const
{
    return m_session->requestHeaders();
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
    const int generation = ++m_infoGeneration;
    m_session->playbackInfo(item->id.value_or(QString()), this, [this, item, go, generation](const ServerAnswer<PlaybackInfo> &answer) {
        if (generation != m_infoGeneration)
            return; // another title was chosen meanwhile: its own answer decides
        readPlaybackInfo(*item, answer.value);
        setLoading(false);
        go();
    });
}

// In the server's order; a step that fails ends the reading and keeps what came before.
// A failed request changes nothing and says nothing.
void ServerVideoPlayer::readPlaybackInfo(Item &item, const PlaybackInfo &info)
{
    if (!info.source)
        return;
    info.source->writeInto(item);
    if (!info.positionTicks)
        return;
    item.playbackPositionTicks = *info.positionTicks;
    if (info.playSessionId)
        m_sessionId = *info.playSessionId;
}

void ServerVideoPlayer::itemStarted()
{
    const ItemPtr item = currentItem();
    m_playingId = item ? item->id.value_or(QString()) : QString();
    // The first title starts where it was resumed, the next ones from their beginning.
    m_lastPositionMs = std::exchange(m_firstStartMs, std::nullopt).value_or(0);
    m_reports->send(PlaybackReports::Kind::Start, reportBody(PlaybackReports::Kind::Start));
    scheduleProgress(++m_progressGeneration);
}

void ServerVideoPlayer::scheduleProgress(int generation)
{
    context().time().callLater(kProgressEveryMs, this, [this, generation] {
        if (generation != m_progressGeneration || !isOpen())
            return;
        m_reports->send(PlaybackReports::Kind::Progress, reportBody(PlaybackReports::Kind::Progress));
        scheduleProgress(generation);
    });
}

void ServerVideoPlayer::closing()
{
    // The chain is ended and the stop sent before the base class closes, as the report still reads
    // the current item.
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
    // Leaving, the lists that show resume points reload once the server has taken this one.
    m_session->reportStop(*m_reports, reportBody(PlaybackReports::Kind::Stop), m_playingId, leaving);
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

QByteArray ServerVideoPlayer::reportBody(PlaybackReports::Kind kind) const
{
    const ItemPtr item = currentItem();
    const QString id = !m_playingId.isEmpty() ? m_playingId : item ? item->id.value_or(QString()) : QString();
    return MediaServerSession::reportBody(kind, id, m_sessionId, m_lastPositionMs);
}


