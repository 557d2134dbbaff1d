/*
 * Turns a media session into D-Bus properties, signals and slots. Reads go straight to the
 * session; its change signals lead to announceChanges, which compares a fresh snapshot with the
 * last one and sends only the differences through the service. In the other direction, the slots
 * emit the session's request signals and leave its state alone, so clients see a change only once
 * the player has made it. Position stays out of the snapshots: clients read it, and jumps go out
 * as Seeked.
 */
#include "platform/mpris/MprisPlayerAdaptor.h"

#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisService.h"

#include <QDBusMessage>
#include <QUrl>

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service, MediaSession *session)
    : QDBusAbstractAdaptor(service), m_service(service), m_session(session)
{
    // The starting snapshot, so that the first change sends only what differs from the state at
    // construction.
    m_lastAnnounced = announced();
    connect(session, &MediaSession::trackChanged, this, &MprisPlayerAdaptor::announceChanges);
    connect(session, &MediaSession::playingChanged, this, &MprisPlayerAdaptor::announceChanges);
    connect(session, &MediaSession::navigationChanged, this, &MprisPlayerAdaptor::announceChanges);
    connect(session, &MediaSession::seekedTo, this, [this](qint64 us) { Q_EMIT Seeked(us); });
}

// The id "a-1" becomes the element a_2D1. The underscore is escaped too, as _5F, so an id with a
// literal "_2D" stays distinct from one with a hyphen.
QDBusObjectPath MprisPlayerAdaptor::trackPath(const QString &id)
{
    if (id.isEmpty())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // Path elements allow [A-Za-z0-9_] only: anything else is written as _XX per byte.
    QString element;
    for (const char c : id.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            element += QLatin1Char(c);
        else
            element += QStringLiteral("_%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/tandrel/track/") + element);
}

// A track that is not playing counts as paused, whatever the reason; Stopped means there is no
// track at all.
QString MprisPlayerAdaptor::playbackStatus() const
{
    if (m_session->playing())
        return QStringLiteral("Playing");
    return hasTrack() ? QStringLiteral("Paused") : QStringLiteral("Stopped");
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    const MediaSession::Track track = m_session->track();
    QVariantMap map;
    // Present even without a track, then as the NoTrack path; the other entries are left out when
    // empty or zero.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(track.id)));
    if (!track.title.isEmpty())
        map.insert(QStringLiteral("xesam:title"), track.title);
    // MPRIS defines the artist as a list of strings, hence the list of one.
    if (!track.artist.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{track.artist});
    if (!track.album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), track.album);
    if (track.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(track.lengthUs));
    if (!track.url.isEmpty()) {
        // Whatever the desktop shows or logs, never a password.
        map.insert(QStringLiteral("xesam:url"), QUrl(track.url).toString(QUrl::RemoveUserInfo));
    }
    return map;
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_session->positionUs();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return m_session->canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return m_session->canGoPrevious();
}

// One field that differs from a default Track is enough, for instance a title without a length.
bool MprisPlayerAdaptor::hasTrack() const
{
    return m_session->track() != MediaSession::Track{};
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_session->track().lengthUs > 0;
}

void MprisPlayerAdaptor::Next()
{
    if (canGoNext())
        Q_EMIT m_session->nextRequested();
}

void MprisPlayerAdaptor::Previous()
{
    if (canGoPrevious())
        Q_EMIT m_session->previousRequested();
}

void MprisPlayerAdaptor::Pause()
{
    if (hasTrack())
        Q_EMIT m_session->pauseRequested();
}

void MprisPlayerAdaptor::PlayPause()
{
    if (hasTrack())
        Q_EMIT m_session->playPauseRequested();
}

// Passed on even without a track, unlike play and pause.
void MprisPlayerAdaptor::Stop()
{
    Q_EMIT m_session->stopRequested();
}

void MprisPlayerAdaptor::Play()
{
    if (hasTrack())
        Q_EMIT m_session->playRequested();
}

// The offset is relative and may be negative; it is handed on without limiting it to the track.
void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    if (canSeek())
        Q_EMIT m_session->seekRequested(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    // A request for another track, or outside this one, is stale: ignored.
    const MediaSession::Track track = m_session->track();
    // With a length of 5000000, positions 0 to 5000000 pass and 5000001 is dropped. With a length
    // of 0 even position 0 is dropped.
    if (!canSeek() || TrackId != trackPath(track.id) || Position < 0 || Position > track.lengthUs)
        return;
    Q_EMIT m_session->setPositionRequested(Position);
}

void MprisPlayerAdaptor::OpenUri(const QString &)
{
    // Nothing is opened from outside: SupportedUriSchemes is empty.
}

QVariantMap MprisPlayerAdaptor::announced() const
{
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoPrevious()},
        {QStringLiteral("CanPlay"), hasTrack()},
        {QStringLiteral("CanPause"), hasTrack()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

// If only the length of a titled track goes from 0 to 5000000, Metadata and CanSeek are sent and
// the rest stays out.
void MprisPlayerAdaptor::announceChanges()
{
    const QVariantMap now = announced();
    QVariantMap changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (m_lastAnnounced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    // The snapshot moves on even when the bus drops the signal because another service is shown;
    // announceAll makes up for that later.
    m_lastAnnounced = now;
    if (!changed.isEmpty())
        sendChanged(changed);
}

void MprisPlayerAdaptor::announceAll()
{
    m_lastAnnounced = announced();
    sendChanged(m_lastAnnounced);
}

void MprisPlayerAdaptor::sendChanged(const QVariantMap &changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(MprisService::objectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The trailing empty list would name properties changed without giving their values; here each
    // one carries its value.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_service->sendSignal(signal);
}
