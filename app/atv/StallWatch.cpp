/*
 * Restarts a clock at each position report of the engine and compares it with the limit once a
 * second, so a stall is noticed up to about a second late.
 */
#include "atv/StallWatch.h"

#include "platform/media/MediaEngine.h"

StallWatch::StallWatch(MediaEngine *engine, int limitMs, QObject *parent)
    : QObject(parent), m_engine(engine), m_limitMs(limitMs)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &StallWatch::check);
    if (m_engine) {
        connect(m_engine, &MediaEngine::positionChanged, this, [this] {
            m_moving = true;
            m_sinceProgress.restart();
        });
    }
}

void StallWatch::restart()
{
    m_watching = true;
    m_moving = false;
    m_sinceProgress.restart();
    m_tick.start();
}

void StallWatch::stop()
{
    m_watching = false;
    m_tick.stop();
}

void StallWatch::check()
{
    if (!m_watching || !m_moving || m_sinceProgress.elapsed() < m_limitMs)
        return;
    // Stopping first means one signal per stall, and lets a handler call restart() without it
    // being undone.
    stop();
    emit stalled();
}
