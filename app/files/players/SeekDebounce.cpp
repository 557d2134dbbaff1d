/*
 * Every request schedules its own check, which seeks only if the latest request is by then more
 * than kQuietMs old.
 */
#include "files/players/SeekDebounce.h"

#include "tool/Clock.h"

SeekDebounce::SeekDebounce(Clock &clock, QObject *context, Perform perform)
    : m_clock(clock), m_context(context), m_perform(std::move(perform))
{
}

void SeekDebounce::request(int targetSeconds)
{
    m_lastRequestMs = m_clock.nowMs();
    ++m_pending;
    // Requests at 0 and 1000 ms are checked at 2100 and 3100: the first finds 1100 ms of quiet and
    // is dropped, the second finds 2100 and seeks.
    m_clock.callLater(kCheckDelayMs, m_context, [this, targetSeconds] {
        --m_pending;
        if (m_clock.nowMs() - m_lastRequestMs > kQuietMs)
            m_perform(targetSeconds);
    });
}
