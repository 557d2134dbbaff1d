#pragma once
#include <QObject>

#include <functional>
#include <optional>

class Clock;

// Seek requests that arrive in quick succession add up to one engine seek: each request is
// carried out delayMs later only if no other request came within the last quietMs by then.
// Without a quiet time every request is carried out, delayMs after it came.
class SeekDebounce
{
public:
    using Perform = std::function<void(int targetSeconds)>;

    static constexpr int kCheckDelayMs = 2100;
    static constexpr int kQuietMs = 2000;

    SeekDebounce(Clock &clock, QObject *context, Perform perform, int delayMs = kCheckDelayMs,
                 std::optional<int> quietMs = kQuietMs);

    void request(int targetSeconds);
    bool pending() const { return m_pending > 0; }

private:
    Clock &m_clock;
    QObject *m_context;
    Perform m_perform;
    int m_delayMs;
    std::optional<int> m_quietMs;
    qint64 m_lastRequestMs = 0;
    int m_pending = 0;
};
