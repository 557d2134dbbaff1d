#pragma once
#include "platform/media/MediaTrack.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <QtQml/qqmlregistration.h>

// HTTP request headers in the order they are sent.
using MediaHeaders = QList<QPair<QString, QString>>;

// The media playback engine as the screens see it: one player. Everything is called and
// reported on the UI thread; nothing here blocks. Completion callbacks run on the UI thread,
// never inside the call that takes them; those pending at release() or destruction are
// dropped (never called), and calls made after release() complete with false.
class MediaEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("engines come from C++")
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed READ completed NOTIFY completedChanged)
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double rate READ rate NOTIFY rateChanged)

public:
    using Completion = std::function<void(bool ok)>;

    explicit MediaEngine(QObject *parent = nullptr);

    // Plays location (URL or local path) at once, replacing what was playing, sending
    // headers with every HTTP request and starting at startMs when given. done(true) and
    // opened(true) follow when the engine has accepted the media; done(false) and
    // opened(false) when it failed (errorOccurred is emitted too) or was stopped. An open
    // superseded by a later one before it was accepted calls done(false) only.
    virtual void open(const QString &location, const MediaHeaders &headers = {},
                      std::optional<qint64> startMs = std::nullopt, Completion done = {}) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Completes (done, seekCompleted) once the engine plays from the new position; done(false)
    // when there was nothing to seek in.
    virtual void seekTo(int seconds, Completion done = {}) = 0;
    virtual void setRate(double rate) = 0;
    // A track id from audioTracks() / subtitleTracks(), including "auto" and "no".
    virtual void setAudioTrack(const QString &trackId) = 0;
    virtual void setSubtitleTrack(const QString &trackId) = 0;
    // Adds an external subtitle and selects it; it then appears in subtitleTracks(). Given
    // before the media has been accepted, it is added right after.
    virtual void setSubtitleFile(const QString &path, const QString &title = {},
                                 const QString &language = {}, Completion done = {}) = 0;
    virtual void setSubtitleText(const QString &text, const QString &title = {},
                                 const QString &language = {}, Completion done = {}) = 0;
    // Keeps subtitles above the bottom `share` (0 to 1) of the picture, where controls are
    // drawn over it; 0 puts them back in their usual place. Holds across opens.
    virtual void setSubtitleClearance(double share) = 0;
    // Stops playback and frees the player; the object stays valid but inert.
    virtual void release() = 0;
    // The media are live channels: never gone back into, and only a short read-ahead is of
    // use. Applies from the next open.
    void setLiveChannels(bool live) { m_liveChannels = live; }
    bool liveChannels() const { return m_liveChannels; }

    bool playing() const { return m_playing; }
    bool completed() const { return m_completed; }
    qint64 position() const { return m_position; } // ms
    qint64 duration() const { return m_duration; } // ms; 0 while unknown
    double rate() const { return m_rate; }
    // Lists start with the "auto" and "no" pseudo tracks, then the media's tracks in order.
    QList<MediaTrack> audioTracks() const { return m_audioTracks; }
    QList<MediaTrack> subtitleTracks() const { return m_subtitleTracks; }
    MediaTrack currentAudioTrack() const { return m_currentAudio; }
    MediaTrack currentSubtitleTrack() const { return m_currentSubtitle; }
    double subtitleClearance() const { return m_subtitleClearance; }

    static MediaHeaders headersFromMap(const QVariantMap &map);

signals:
    void opened(bool ok);
    void seekCompleted();
    void playingChanged(bool playing);     // only on change
    void completedChanged(bool completed); // only on change
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void rateChanged(double rate);
    void errorOccurred(const QString &message);
    void tracksChanged();

protected:
    // For implementations: update the reported state, emitting only on change.
    void setPlayingState(bool playing);
    void setCompletedState(bool completed);
    void setPositionState(qint64 ms);
    void setDurationState(qint64 ms);
    void setRateState(double rate);
    void setTrackState(const QList<MediaTrack> &audio, const QList<MediaTrack> &subtitles,
                       const MediaTrack &currentAudio, const MediaTrack &currentSubtitle);
    // Stores the share, bounded to 0..1; false when it did not change.
    bool setSubtitleClearanceState(double share);

private:
    bool m_playing = false;
    bool m_completed = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    double m_rate = 1.0;
    double m_subtitleClearance = 0.0;
    bool m_liveChannels = false;
    QList<MediaTrack> m_audioTracks;
    QList<MediaTrack> m_subtitleTracks;
    MediaTrack m_currentAudio;
    MediaTrack m_currentSubtitle;
};
