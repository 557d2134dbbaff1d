#pragma once
#include <QObject>

#include <functional>

class Clock;

// Seek requests that arrive in quick succession add up to one engine seek: each request is
// carried out 2.1 s later only if no other request came within the last 2 s by then.
class SeekDebounce
{
public:
    using Perform = std::function<void(int targetSeconds)>;

    SeekDebounce(Clock &clock, QObject *context, Perform perform);

    void request(int targetSeconds);
    bool pending() const { return m_pending > 0; }

    static constexpr int kCheckDelayMs = 2100;
    static constexpr int kQuietMs = 2000;

private:
    Clock &m_clock;
    QObject *m_context;
    Perform m_perform;
    qint64 m_lastRequestMs = 0;
    int m_pending = 0;
};
