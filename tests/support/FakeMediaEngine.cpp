/*
 * Records each player command and reports the resulting state at once, while completions come
 * later from single-shot timers, so a caller needs a running event loop to see them. open() and
 * stop() share a generation counter that puts a pending open out of date, and release() silences
 * whatever is still waiting.
 */
#include "FakeMediaEngine.h"

#include <QPointer>
#include <QTimer>

void FakeMediaEngine::finish(Completion done, bool ok)
{
    if (!done)
        return;
    QPointer<FakeMediaEngine> self(this);
    QTimer::singleShot(0, this, [self, done = std::move(done), ok] {
        // After release() the completion is dropped, not called with false.
        if (self && !self->released)
            done(ok);
    });
}

void FakeMediaEngine::open(const QString &location, const MediaHeaders &h, std::optional<qint64> startMs, Completion done)
{
    addresses.append(location);
    starts.append(startMs);
    headers.append(h);
    const int generation = ++m_generation;
    setCompletedState(false);
    setPlayingState(false);
    // Decided at the call: changing failing while the open waits does not alter its result.
    const bool fails = failing.contains(location);
    QTimer::singleShot(openDelayMs, this, [this, generation, fails, done = std::move(done)] {
        if (released)
            return;
        // With two quick opens numbered 1 and 2, the first timer finds 1 != 2, reports false and
        // leaves the playing state to the second.
        if (generation != m_generation) { // superseded by a later open
            if (done)
                done(false);
            return;
        }
        if (fails) {
            Q_EMIT errorOccurred(QStringLiteral("loading failed"));
            Q_EMIT opened(false);
        } else {
            setPlayingState(true);
            Q_EMIT opened(true);
        }
        if (done)
            done(!fails);
    });
}

void FakeMediaEngine::stop()
{
    ++stops;
    // An open still pending now completes with false and emits neither opened nor errorOccurred.
    ++m_generation;
    setPlayingState(false);
}

void FakeMediaEngine::release()
{
    released = true;
    setPlayingState(false);
}

namespace {

MediaTrack trackIn(const QList<MediaTrack> &tracks, const QString &id)
{
    for (const MediaTrack &track : tracks) {
        if (track.id == id)
            return track;
    }
    // An id that is not listed still gives a track carrying that id.
    return {id, {}, {}};
}

} // namespace

void FakeMediaEngine::showTracks(const QList<MediaTrack> &audio, const QList<MediaTrack> &subtitles,
                                 const QString &currentAudio, const QString &currentSubtitle)
{
    const QList<MediaTrack> pseudo{MediaTrack::autoTrack(), MediaTrack::noTrack()};
    const QList<MediaTrack> audios = pseudo + audio;
    const QList<MediaTrack> subs = pseudo + subtitles;
    setTrackState(audios, subs, trackIn(audios, currentAudio), trackIn(subs, currentSubtitle));
}

void FakeMediaEngine::setAudioTrack(const QString &id)
{
    audioChoices.append(id);
    setTrackState(audioTracks(), subtitleTracks(), trackIn(audioTracks(), id), currentSubtitleTrack());
}

void FakeMediaEngine::setSubtitleTrack(const QString &id)
{
    subtitleChoices.append(id);
    setTrackState(audioTracks(), subtitleTracks(), currentAudioTrack(), trackIn(subtitleTracks(), id));
}
