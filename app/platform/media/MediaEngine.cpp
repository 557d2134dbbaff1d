/*
 * Holds the playback state that engine implementations report. Each protected setter returns early
 * when its value is unchanged; otherwise it stores first and emits afterwards, so a slot that
 * calls the getter already sees the new value. The subtitle clearance has no signal, and its
 * setter returns whether the share changed instead.
 */
#include "platform/media/MediaEngine.h"

MediaEngine::MediaEngine(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<MediaTrack>();
}

MediaHeaders MediaEngine::headersFromMap(const QVariantMap &map)
{
    MediaHeaders headers;
    // QVariantMap iterates in key order, so the headers come out sorted by name, whatever order
    // they were inserted in.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        headers.append({it.key(), it.value().toString()});
    return headers;
}

void MediaEngine::setPlayingState(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void MediaEngine::setCompletedState(bool completed)
{
    if (m_completed == completed)
        return;
    m_completed = completed;
    emit completedChanged(completed);
}

void MediaEngine::setPositionState(qint64 ms)
{
    if (m_position == ms)
        return;
    m_position = ms;
    emit positionChanged(ms);
}

void MediaEngine::setDurationState(qint64 ms)
{
    if (m_duration == ms)
        return;
    m_duration = ms;
    emit durationChanged(ms);
}

void MediaEngine::setRateState(double rate)
{
    if (qFuzzyCompare(m_rate, rate))
        return;
    m_rate = rate;
    emit rateChanged(rate);
}

void MediaEngine::setTrackState(const QList<MediaTrack> &audio, const QList<MediaTrack> &subtitles,
                                const MediaTrack &currentAudio, const MediaTrack &currentSubtitle)
{
    // All four values are stored before the one signal, so a slot never sees new lists with an old
    // selection.
    if (m_audioTracks == audio && m_subtitleTracks == subtitles && m_currentAudio == currentAudio
        && m_currentSubtitle == currentSubtitle)
        return;
    m_audioTracks = audio;
    m_subtitleTracks = subtitles;
    m_currentAudio = currentAudio;
    m_currentSubtitle = currentSubtitle;
    emit tracksChanged();
}

bool MediaEngine::setSubtitleClearanceState(double share)
{
    // A share of 1.5 is stored as 1.0. Both sides of the comparison are raised by 1.0 because
    // qFuzzyCompare is relative and does not work against 0, the usual value here.
    const double bounded = qBound(0.0, share, 1.0);
    if (qFuzzyCompare(1.0 + m_subtitleClearance, 1.0 + bounded))
        return false;
    m_subtitleClearance = bounded;
    return true;
}
