#include "platform/media/mpv/MpvMediaEngine.h"

#include "platform/http/AddressRedaction.h"
#include "platform/media/mpv/MpvNode.h"
#include "platform/media/mpv/MpvSafeText.h"
#include "platform/media/mpv/MpvTrackList.h"
#include "platform/system/FreedMemory.h"

#include <mpv/client.h>

#include <QCoreApplication>

#include <cmath>

namespace {
// Learnt from the first video of the run: no hardware decoder can reach the picture here,
// so later loads skip probing for one, in every player (the drivers do not change while the
// program runs, and probing them costs tens of milliseconds before each first picture).
bool hardwareDecodingUnavailable = false;

// How long a load waits for the video surface's render context before it goes ahead
// without video (the video is reloaded once the surface is ready).
constexpr int kSurfaceWaitMs = 1000;
constexpr int kMaxLoadMessages = 3;

} // namespace

MpvMediaEngine::MpvMediaEngine(QObject *parent) : MpvMediaEngine(Options{}, parent) {}

MpvMediaEngine::MpvMediaEngine(const Options &options, QObject *parent)
    : MediaEngine(parent),
      m_options(options),
      m_client([this](const mpv_event &event) { handleEvent(event); })
{
    m_surfaceWait.setSingleShot(true);
    m_surfaceWait.setInterval(kSurfaceWaitMs);
    connect(&m_surfaceWait, &QTimer::timeout, this, [this] {
        if (!m_loadDeferred)
            return;
        qCDebug(lcEngine) << "video surface not ready; loading without it for now";
        issueLoad();
    });
    // Playback ends as soon as the program quits, before the window tears its scene down:
    // freeing the video surface of a playing core made mpv rebuild its video chain first,
    // a quarter of a second of the close.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &MpvMediaEngine::release);
}

MpvMediaEngine::~MpvMediaEngine()
{
    // Stop at once even if a video surface still holds the core for a moment.
    release();
}

bool MpvMediaEngine::ensureCore()
{
    if (m_client.isRunning())
        return true;
    if (m_released)
        return false;
    MpvCore::OptionList options = MpvOptions::defaults(m_options.output);
    options.append(m_options.extra);
    if (!m_client.start(options))
        return false;
    m_client.observe("pause", MPV_FORMAT_FLAG);
    m_client.observe("time-pos", MPV_FORMAT_DOUBLE);
    m_client.observe("duration", MPV_FORMAT_DOUBLE);
    m_client.observe("speed", MPV_FORMAT_DOUBLE);
    m_client.observe("track-list", MPV_FORMAT_NODE);
    m_client.observe("aid", MPV_FORMAT_STRING);
    m_client.observe("sid", MPV_FORMAT_STRING);
    if (subtitleClearance() > 0)
        applySubtitleClearance();
    emit coreChanged();
    return true;
}

void MpvMediaEngine::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        return;
    case MPV_EVENT_START_FILE:
        handleStartFile(event);
        return;
    case MPV_EVENT_FILE_LOADED:
        handleFileLoaded();
        return;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        handlePlaybackRestart();
        return;
    case MPV_EVENT_LOG_MESSAGE:
        handleLogMessage(event);
        return;
    default:
        return;
    }
}

bool MpvMediaEngine::mediaIsCurrent() const
{
    // Between an open and the start of its entry, the old file's reports are stale.
    return !m_open.has_value() ? m_startedEntry == m_currentEntry
                               : !m_awaitingLoadReply && !m_loadDeferred
                                     && m_startedEntry == m_currentEntry;
}

void MpvMediaEngine::handlePropertyChange(const mpv_event &event)
{
    const auto *property = static_cast<mpv_event_property *>(event.data);
    const QByteArray name(property->name);
    const bool present = property->format != MPV_FORMAT_NONE && property->data;
    const auto number = [&] { return *static_cast<double *>(property->data); };

    if (name == "pause") {
        m_paused = present && *static_cast<int *>(property->data);
        updatePlaying();
    } else if (name == "speed") {
        if (present)
            setRateState(number());
    } else if (name == "time-pos") {
        // Positions of a replaced entry must not reach the screens.
        if (present && mediaIsCurrent())
            setPositionState(std::llround(number() * 1000.0));
    } else if (name == "duration") {
        // mpv reports only changes: keep the latest value, show it once it is current. An
        // ended file keeps its duration until the next open.
        if (!present)
            return;
        m_durationMs = std::llround(number() * 1000.0);
        if (mediaIsCurrent())
            setDurationState(m_durationMs);
    } else if (name == "track-list") {
        m_trackList = present ? MpvNode::toVariant(*static_cast<mpv_node *>(property->data)).toList()
                              : QVariantList{};
        if (mediaIsCurrent())
            publishTracks();
    } else if (name == "aid" || name == "sid") {
        const QString value = present ? QString::fromUtf8(*static_cast<char **>(property->data)) : QString();
        (name == "aid" ? m_aid : m_sid) = value;
        if (mediaIsCurrent())
            publishTracks();
    }
}

void MpvMediaEngine::publishTracks()
{
    if (!m_fileLoaded) {
        setTrackState({}, {}, {}, {});
        return;
    }
    const QString audio = QStringLiteral("audio");
    const QString sub = QStringLiteral("sub");
    setTrackState(MpvTrackList::tracks(m_trackList, audio), MpvTrackList::tracks(m_trackList, sub),
                  MpvTrackList::track(m_trackList, audio, m_aid), MpvTrackList::track(m_trackList, sub, m_sid));
}

void MpvMediaEngine::handleStartFile(const mpv_event &event)
{
    m_startedEntry = static_cast<mpv_event_start_file *>(event.data)->playlist_entry_id;
    if (m_startedEntry == m_currentEntry)
        m_loadMessages.clear();
}

void MpvMediaEngine::handleFileLoaded()
{
    if (!mediaIsCurrent())
        return;
    m_fileLoaded = true;
    m_restarted = false;
    qCDebug(lcEngine) << "loaded";
    emit loadStateChanged();
    setDurationState(m_durationMs);
    publishTracks();
    // Work given before the acceptance runs first, so a caller reacting to it sees it done.
    const auto actions = std::exchange(m_afterLoad, {});
    for (const auto &action : actions)
        action(true);
    if (m_open)
        finishOpen(true);
}

void MpvMediaEngine::handleEndFile(const mpv_event &event)
{
    const auto *end = static_cast<mpv_event_end_file *>(event.data);
    if (end->playlist_entry_id != m_currentEntry || m_awaitingLoadReply || m_loadDeferred)
        return; // an entry that a later open replaced
    if (end->reason == MPV_END_FILE_REASON_REDIRECT) {
        // A playlist address: its first entry plays in its place.
        if (end->playlist_insert_num_entries > 0)
            m_currentEntry = end->playlist_insert_id;
        return;
    }
    m_fileLoaded = false;
    m_restarted = false;
    updatePlaying();
    if (m_open)
        finishOpen(false);
    failPendingWork();

    switch (end->reason) {
    case MPV_END_FILE_REASON_EOF:
        qCDebug(lcEngine) << "end of media";
        setCompletedState(true);
        break;
    case MPV_END_FILE_REASON_ERROR: {
        const QString message = errorText(end->error);
        qCDebug(lcEngine) << "error:" << message;
        emit errorOccurred(message);
        break;
    }
    default:
        qCDebug(lcEngine) << "ended, reason" << end->reason;
        break;
    }
}

void MpvMediaEngine::checkHardwareDecoding()
{
    if (m_hardwareDecodingChecked || hardwareDecodingUnavailable || m_options.output != Output::Surface)
        return;
    // Decoding in software with no hardware interop loaded means none could be: mpv would
    // otherwise probe every driver again for each media. A media without video decides nothing.
    m_client.getProperty("hwdec-current", [this](int error, const QVariant &current) {
        if (error < 0 || current.toString() != QLatin1String("no") || m_hardwareDecodingChecked)
            return;
        m_hardwareDecodingChecked = true;
        m_client.getProperty("hwdec-interop", [this](int error, const QVariant &interop) {
            hardwareDecodingUnavailable = error < 0 || interop.toString().isEmpty();
            qCDebug(lcEngine) << "hardware decoding" << (hardwareDecodingUnavailable ? "unavailable" : "available");
        });
    });
}

QString MpvMediaEngine::errorText(int error) const
{
    QString text = QString::fromUtf8(mpv_error_string(error));
    if (!m_loadMessages.isEmpty())
        text += QStringLiteral(": ") + m_loadMessages.join(QStringLiteral("; "));
    return text;
}

void MpvMediaEngine::handlePlaybackRestart()
{
    if (!m_fileLoaded || !mediaIsCurrent())
        return;
    m_restarted = true;
    updatePlaying();
    emit loadStateChanged();
    checkHardwareDecoding();
    // What the previous media freed stays for the next one while the viewer zaps.
    FreedMemory::releaseWhenSettled();

    QList<PendingSeek> done;
    for (qsizetype i = m_seeks.size() - 1; i >= 0; --i) {
        if (m_seeks[i].acknowledged)
            done.prepend(m_seeks.takeAt(i));
    }
    if (done.isEmpty())
        return;
    // Report the seek once the position is the new one: a read queued now is answered
    // after the restart.
    m_client.getProperty("time-pos", [this, done](int error, const QVariant &value) {
        if (error >= 0 && value.isValid() && mediaIsCurrent())
            setPositionState(std::llround(value.toDouble() * 1000.0));
        for (const PendingSeek &seek : done) {
            if (seek.done)
                seek.done(true);
        }
        emit seekCompleted();
    });
}

void MpvMediaEngine::handleLogMessage(const mpv_event &event)
{
    const auto *message = static_cast<mpv_event_log_message *>(event.data);
    const QString line = AddressRedaction::redacted(QStringLiteral("%1: %2").arg(QString::fromUtf8(message->prefix),
                                                               QString::fromUtf8(message->text).trimmed()));
    qCDebug(lcEngine).noquote() << "mpv" << message->level << line;
    if (m_startedEntry != m_currentEntry)
        return;
    // The last lines before a failure name its cause.
    m_loadMessages.append(line);
    if (m_loadMessages.size() > kMaxLoadMessages)
        m_loadMessages.removeFirst();
}

void MpvMediaEngine::updatePlaying()
{
    setPlayingState(!m_released && m_fileLoaded && m_restarted && !m_paused);
}

void MpvMediaEngine::completeLater(Completion done, bool ok)
{
    if (done)
        QMetaObject::invokeMethod(this, [done, ok] { done(ok); }, Qt::QueuedConnection);
}

void MpvMediaEngine::open(const QString &location, const MediaHeaders &headers,
                          std::optional<qint64> startMs, Completion done)
{
    if (m_released || !ensureCore()) {
        completeLater(done, false);
        return;
    }
    if (m_open) {
        // Replaced before it was accepted: only its own caller hears of it.
        if (const Completion superseded = std::exchange(m_open->done, {}))
            superseded(false);
    }
    failPendingWork();
    qCDebug(lcEngine) << "open" << AddressRedaction::redacted(location) << "start" << (startMs ? *startMs : 0);

    m_open = PendingOpen{location, headers, startMs, std::move(done)};
    m_fileLoaded = false;
    m_restarted = false;
    updatePlaying();
    setCompletedState(false);
    setPositionState(0);
    m_durationMs = 0;
    setDurationState(0);
    publishTracks();

    if (m_options.output == Output::Surface && m_surfaceAttached && m_surfaceVisible && !m_surfaceReady) {
        m_loadDeferred = true;
        m_surfaceWait.start();
        return;
    }
    issueLoad();
}

void MpvMediaEngine::issueLoad()
{
    m_loadDeferred = false;
    m_surfaceWait.stop();
    if (!m_open)
        return;
    if (m_options.output == Output::Surface)
        m_videoNeedsReload = !m_surfaceReady;

    // Set for every open, so one media's headers never reach the next one's server.
    const MpvSafeText::HeaderFields headers = MpvSafeText::headerFields(m_open->headers);
    m_client.setProperty("user-agent", headers.userAgent);
    // A list node, one header per element: values may contain commas.
    m_client.setProperty("http-header-fields", headers.fields);
    m_client.setProperty("pause", false); // playback starts at once

    QVariantList args{QStringLiteral("loadfile"), m_open->location, QStringLiteral("replace")};
    // Per-file options, so they do not carry over to the next open.
    QVariantMap fileOptions;
    if (m_open->startMs && *m_open->startMs > 0)
        fileOptions.insert(QStringLiteral("start"), QString::number(*m_open->startMs / 1000.0, 'f', 3));
    if (hardwareDecodingUnavailable)
        fileOptions.insert(QStringLiteral("hwdec"), QStringLiteral("no"));
    if (liveChannels()) {
        // mpv's defaults keep 50 MiB of what was shown and read up to 150 MiB ahead: a
        // file-like channel sat whole in memory, and a watched one grew by its bit rate.
        fileOptions.insert(QStringLiteral("demuxer-max-back-bytes"), QStringLiteral("0"));
        fileOptions.insert(QStringLiteral("cache-secs"), QStringLiteral("20"));
    }
    if (!fileOptions.isEmpty())
        args.append(fileOptions);
    const quint64 serial = ++m_loadSerial;
    m_awaitingLoadReply = true;
    m_client.command(args, [this, serial](int error, const QVariant &result) {
        if (serial != m_loadSerial)
            return; // a later open replaced this one
        m_awaitingLoadReply = false;
        if (error < 0) {
            const QString message = QString::fromUtf8(mpv_error_string(error));
            qCDebug(lcEngine) << "load refused:" << message;
            if (m_open)
                finishOpen(false);
            failPendingWork();
            emit errorOccurred(message);
            return;
        }
        m_currentEntry = result.toMap().value(QStringLiteral("playlist_entry_id"), -1).toLongLong();
    });
}

void MpvMediaEngine::finishOpen(bool ok)
{
    const Completion done = std::move(m_open->done);
    m_open.reset();
    if (done)
        done(ok);
    emit opened(ok);
}

void MpvMediaEngine::whenLoaded(std::function<void(bool loaded)> action)
{
    if (m_fileLoaded && !m_open)
        action(true);
    else if (m_open)
        m_afterLoad.append(std::move(action));
    else
        QMetaObject::invokeMethod(this, [action] { action(false); }, Qt::QueuedConnection);
}

void MpvMediaEngine::failPendingWork()
{
    const auto actions = std::exchange(m_afterLoad, {});
    for (const auto &action : actions)
        action(false);
    const auto seeks = std::exchange(m_seeks, {});
    for (const PendingSeek &seek : seeks) {
        if (seek.done)
            seek.done(false);
    }
}

void MpvMediaEngine::play()
{
    if (m_client.isRunning() && !m_released)
        m_client.setProperty("pause", false);
}

void MpvMediaEngine::pause()
{
    if (m_client.isRunning() && !m_released)
        m_client.setProperty("pause", true);
}

void MpvMediaEngine::stop()
{
    if (!m_client.isRunning() || m_released)
        return;
    m_loadDeferred = false;
    m_surfaceWait.stop();
    // Whatever mpv still reports about the stopped entry is stale from here on.
    ++m_loadSerial;
    m_awaitingLoadReply = false;
    m_currentEntry = -1;
    m_fileLoaded = false;
    m_restarted = false;
    updatePlaying();
    publishTracks();
    if (m_open)
        finishOpen(false);
    failPendingWork();
    m_client.command({QStringLiteral("stop")});
}

void MpvMediaEngine::seekTo(int seconds, Completion done)
{
    if (!m_client.isRunning() || m_released) {
        completeLater(done, false);
        return;
    }
    whenLoaded([this, seconds, done](bool loaded) {
        if (!loaded) {
            if (done)
                done(false);
            return;
        }
        const quint64 id = m_nextSeekId++;
        m_seeks.append({id, done});
        m_client.command({QStringLiteral("seek"), qMax(0, seconds), QStringLiteral("absolute")},
                [this, id](int error, const QVariant &) {
                    for (qsizetype i = 0; i < m_seeks.size(); ++i) {
                        if (m_seeks[i].id != id)
                            continue;
                        if (error >= 0) {
                            m_seeks[i].acknowledged = true;
                        } else {
                            const PendingSeek seek = m_seeks.takeAt(i);
                            if (seek.done)
                                seek.done(false);
                        }
                        return;
                    }
                });
    });
}

void MpvMediaEngine::setRate(double rate)
{
    if (ensureCore() && rate > 0)
        m_client.setProperty("speed", rate);
}

void MpvMediaEngine::setAudioTrack(const QString &trackId)
{
    if (m_client.isRunning() && !m_released)
        m_client.setProperty("aid", trackId);
}

void MpvMediaEngine::setSubtitleTrack(const QString &trackId)
{
    if (m_client.isRunning() && !m_released)
        m_client.setProperty("sid", trackId);
}

void MpvMediaEngine::setSubtitleClearance(double share)
{
    if (setSubtitleClearanceState(share) && m_client.isRunning() && !m_released)
        applySubtitleClearance();
}

void MpvMediaEngine::applySubtitleClearance()
{
    // sub-pos counts from the top in percent of the picture's height, 100 being the usual
    // place near the bottom; mpv's own bottom margin stays on top of it.
    m_client.setProperty("sub-pos", qint64(std::lround(100.0 * (1.0 - subtitleClearance()))));
}

void MpvMediaEngine::setSubtitleFile(const QString &path, const QString &title,
                                     const QString &language, Completion done)
{
    addSubtitle(path, title, language, std::move(done));
}

void MpvMediaEngine::setSubtitleText(const QString &text, const QString &title,
                                     const QString &language, Completion done)
{
    // mpv reads the rest of a memory:// address as the data itself.
    addSubtitle(QStringLiteral("memory://") + text, title, language, std::move(done));
}

void MpvMediaEngine::addSubtitle(const QString &url, const QString &title, const QString &language,
                                 Completion done)
{
    if (!m_client.isRunning() || m_released) {
        completeLater(done, false);
        return;
    }
    whenLoaded([this, url, title, language, done](bool loaded) {
        if (!loaded) {
            if (done)
                done(false);
            return;
        }
        m_client.command({QStringLiteral("sub-add"), url, QStringLiteral("select"), title, language},
                [done](int error, const QVariant &) {
                    if (error < 0)
                        qCDebug(lcEngine) << "subtitle refused:" << mpv_error_string(error);
                    if (done)
                        done(error >= 0);
                });
    });
}

void MpvMediaEngine::release()
{
    if (m_released)
        return;
    qCDebug(lcEngine) << "release";
    m_released = true;
    m_surfaceWait.stop();
    m_open.reset();
    m_afterLoad.clear();
    m_seeks.clear();
    m_fileLoaded = false;
    updatePlaying();
    if (m_client.isRunning()) {
        // Without a video track mpv lets go of the surface at once; stopping alone made the
        // surface's release rebuild the video chain (decoder probing included) first.
        m_client.setProperty("vid", QStringLiteral("no"));
        m_client.shutdown();
        emit coreChanged();
    }
}

void MpvMediaEngine::attachVideoSurface()
{
    m_surfaceAttached = true;
    m_surfaceReady = false;
    ensureCore();
}

void MpvMediaEngine::detachVideoSurface()
{
    m_surfaceAttached = false;
    m_surfaceVisible = false;
    m_surfaceReady = false;
    m_videoNeedsReload = true;
    if (m_loadDeferred)
        issueLoad();
}

void MpvMediaEngine::setVideoSurfaceVisible(bool visible)
{
    m_surfaceVisible = visible;
    if (!visible && m_loadDeferred)
        issueLoad();
}

void MpvMediaEngine::videoSurfaceReady()
{
    if (!m_surfaceAttached || m_released || !m_client.isRunning())
        return;
    m_surfaceReady = true;
    if (m_loadDeferred) {
        issueLoad();
        return;
    }
    if (m_videoNeedsReload) {
        // The video output fell back to "null" without a render context (or lost it).
        // Deselecting the video track makes mpv drop that output; selecting it again
        // creates a new one from the list, now on the surface.
        m_videoNeedsReload = false;
        m_client.getProperty("vid", [this](int error, const QVariant &vid) {
            if (error < 0 || vid.typeId() != QMetaType::LongLong)
                return;
            m_client.setProperty("vid", QStringLiteral("no"));
            m_client.setProperty("vid", vid);
        });
    }
}
