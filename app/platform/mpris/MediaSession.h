#pragma once
#include <QObject>
#include <QString>

// What an open player shows the desktop's media controls, and the requests they send back.
// The player owns it, keeps its state current and answers the request signals; the desktop
// service (MprisService) only reads the state and emits the requests.
class MediaSession : public QObject
{
    Q_OBJECT
public:
    struct Track
    {
        QString id;     // stable per list entry, e.g. its index
        QString title;
        QString artist; // may be empty
        QString album;  // may be empty
        QString url;    // what plays; may be empty
        qint64 lengthUs = 0;
        bool operator==(const Track &) const = default;
    };

    explicit MediaSession(QObject *parent = nullptr) : QObject(parent) {}

    Track track() const { return m_track; }
    bool playing() const { return m_playing; }
    qint64 positionUs() const { return m_positionUs; }
    bool canGoNext() const { return m_canGoNext; }
    bool canGoPrevious() const { return m_canGoPrevious; }

    void setTrack(const Track &track)
    {
        if (track == m_track)
            return;
        m_track = track;
        emit trackChanged();
    }
    void setPlaying(bool playing)
    {
        if (playing == m_playing)
            return;
        m_playing = playing;
        emit playingChanged();
    }
    // Positions are read when asked for; a jump is announced with seekedTo.
    void setPosition(qint64 us) { m_positionUs = us; }
    void setNavigation(bool canGoNext, bool canGoPrevious)
    {
        if (canGoNext == m_canGoNext && canGoPrevious == m_canGoPrevious)
            return;
        m_canGoNext = canGoNext;
        m_canGoPrevious = canGoPrevious;
        emit navigationChanged();
    }
    void announceSeek(qint64 us)
    {
        m_positionUs = us;
        emit seekedTo(us);
    }

Q_SIGNALS:
    // State changes, for the service.
    void trackChanged();
    void playingChanged();
    void navigationChanged();
    void seekedTo(qint64 us);
    // Requests from the desktop, for the player.
    void playPauseRequested();
    void playRequested();
    void pauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    void seekRequested(qint64 offsetUs);
    void setPositionRequested(qint64 us);

private:
    Track m_track;
    bool m_playing = false;
    qint64 m_positionUs = 0;
    bool m_canGoNext = false;
    bool m_canGoPrevious = false;
};
