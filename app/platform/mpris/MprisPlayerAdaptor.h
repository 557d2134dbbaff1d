#pragma once
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

class MediaSession;
class MprisService;

// org.mpris.MediaPlayer2.Player over one MediaSession: its state as properties (changes
// announced with PropertiesChanged, jumps with Seeked) and the controls' calls as the
// session's requests. Calls the session cannot honour now have no effect.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ hasTrack)
    Q_PROPERTY(bool CanPause READ hasTrack)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ yes)
public:
    MprisPlayerAdaptor(MprisService *service, MediaSession *session);

    QString playbackStatus() const;
    double one() const { return 1.0; }
    QVariantMap metadata() const;
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool hasTrack() const;
    bool canSeek() const;
    bool yes() const { return true; }

    // The object path naming a track id (MPRIS wants one; ids are free text).
    static QDBusObjectPath trackPath(const QString &id);
    void announceAll();

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    QVariantMap announced() const; // every property that PropertiesChanged covers
    void announceChanges();
    void sendChanged(const QVariantMap &changed);

    MprisService *m_service;
    MediaSession *m_session;
    QVariantMap m_lastAnnounced;
};
