/*
 * Routes a media session's signals to the player's callbacks. With player as the context object,
 * Qt drops the connections when either object is destroyed.
 */
#include "files/players/SessionRequests.h"

#include "platform/mpris/MediaSession.h"

void connectSessionRequests(MediaSession *session, QObject *player, PlayerControls c)
{
    QObject::connect(session, &MediaSession::playPauseRequested, player, c.togglePlay);
    // Play and pause ask for a definite state but the player offers only a toggle, so playing() is
    // checked first: play must not pause what already plays.
    QObject::connect(session, &MediaSession::playRequested, player, [c] {
        if (!c.playing())
            c.togglePlay();
    });
    QObject::connect(session, &MediaSession::pauseRequested, player, [c] {
        if (c.playing())
            c.togglePlay();
    });
    QObject::connect(session, &MediaSession::stopRequested, player, c.stop);
    QObject::connect(session, &MediaSession::nextRequested, player, c.next);
    QObject::connect(session, &MediaSession::previousRequested, player, c.previous);
    // Offsets are in microseconds and the division truncates towards zero: at 3 s, -5500000 gives
    // 3 - 5 = -2, which is clamped to 0.
    QObject::connect(session, &MediaSession::seekRequested, player, [c](qint64 offsetUs) {
        c.seekTo(int(qMax<qint64>(0, c.positionSeconds() + offsetUs / 1000000)));
    });
    QObject::connect(session, &MediaSession::setPositionRequested, player, [c](qint64 us) {
        c.seekTo(int(qMax<qint64>(0, us / 1000000)));
    });
}
