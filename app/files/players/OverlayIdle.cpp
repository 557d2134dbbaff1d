#include "files/players/OverlayIdle.h"

#include "tool/Clock.h"

OverlayIdle::OverlayIdle(Clock &clock, QObject *context, std::function<void()> expire)
    : m_clock(clock), m_context(context), m_expire(std::move(expire))
{
}

void OverlayIdle::restart()
{
    // Delayed calls cannot be cancelled: only the latest one may act.
    const int generation = ++m_generation;
    m_clock.callLater(kDelayMs, m_context, [this, generation] {
        if (generation == m_generation)
            m_expire();
    });
}
