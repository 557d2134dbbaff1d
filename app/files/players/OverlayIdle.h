#pragma once
#include <QObject>

#include <functional>

class Clock;

// A player's overlay leaves a fixed time after the user's last key: each restart() moves
// the deadline, and only the latest one calls expire (which may still keep the overlay, a
// menu being open). The clock is the screen's, so tests move time instead of waiting.
class OverlayIdle
{
public:
    static constexpr int kDelayMs = 5000;

    OverlayIdle(Clock &clock, QObject *context, std::function<void()> expire);

    void restart();

private:
    Clock &m_clock;
    QObject *m_context;
    std::function<void()> m_expire;
    int m_generation = 0;
};
