/*
 * Gives each request its own delayed check; all the checks share the time of the newest request.
 */
#include "playback/SeekDebounce.h"

#include "tool/Clock.h"

SeekDebounce::SeekDebounce(Clock &clock, QObject *context, Perform perform, int delayMs, std::optional<int> quietMs)
    : m_clock(clock), m_context(context), m_perform(std::move(perform)), m_delayMs(delayMs), m_quietMs(quietMs)
{
}

void SeekDebounce::request(int targetSeconds)
{
    m_lastRequestMs = m_clock.nowMs();
    ++m_pending;
    m_clock.callLater(m_delayMs, m_context, [this, targetSeconds] {
        --m_pending;
        // With the defaults, requests at 0 and 1500 ms: at 2100 the gap is 600, skipped; at 3600
        // it is 2100, performed.
        if (!m_quietMs || m_clock.nowMs() - m_lastRequestMs > *m_quietMs)
            m_perform(targetSeconds);
    });
}
