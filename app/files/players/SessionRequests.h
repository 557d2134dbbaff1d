#pragma once
#include <QObject>

#include <functional>

class MediaSession;

// What a player does when the desktop's media controls ask: the same for every player, so
// each only says how it plays, pauses, moves and seeks.
struct PlayerControls
{
    std::function<bool()> playing;
    std::function<void()> togglePlay;
    std::function<void()> stop;
    std::function<void()> next;
    std::function<void()> previous;
    std::function<int()> positionSeconds;
    std::function<void(int seconds)> seekTo; // never below 0
};

void connectSessionRequests(MediaSession *session, QObject *player, PlayerControls controls);
