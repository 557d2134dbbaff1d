#pragma once
#include <QObject>

class MediaSession;
class MprisPlayerAdaptor;
class QDBusMessage;

// Shows one player's MediaSession to the desktop's media controls (MPRIS 2) as
// org.mpris.MediaPlayer2.tandrel at /org/mpris/MediaPlayer2, and turns their calls into the
// session's request signals. It is the session's child: the name goes when the session does.
class MprisService : public QObject
{
    Q_OBJECT
public:
    static constexpr auto busName = "org.mpris.MediaPlayer2.tandrel";
    static constexpr auto objectPath = "/org/mpris/MediaPlayer2";

    // What a player calls once, after creating its session.
    static MprisService *publish(MediaSession *session);
    ~MprisService() override;

    MediaSession *session() const { return m_session; }
    // On the bus now (false without a session bus, and while a newer player is open).
    bool onBus() const;

private:
    friend class MprisBus;
    friend class MprisPlayerAdaptor;
    explicit MprisService(MediaSession *session);
    void announceAll(); // a newly shown service tells clients its whole state
    void sendSignal(const QDBusMessage &signal) const;

    MediaSession *m_session;
    MprisPlayerAdaptor *m_player;
};
