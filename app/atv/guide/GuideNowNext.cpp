/*
 * Turns a now/next pair into display strings and a progress value, and emits changed once after
 * the members are set, so bindings see one consistent state. Repeated calls with the same outcome
 * emit nothing.
 */
#include "atv/guide/GuideNowNext.h"

#include <QDateTime>

#include <algorithm>

QString GuideNowNext::timesOf(const GuideProgramme &programme)
{
    const auto clock = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); };
    return clock(programme.startMs) + QStringLiteral(" – ") + clock(programme.stopMs);
}

void GuideNowNext::show(const NowNext &programmes, qint64 atMs)
{
    const bool available = programmes.hasNow() || programmes.hasNext();
    const QString nowTitle = programmes.hasNow() ? programmes.now.title : QString();
    const QString nowTimes = programmes.hasNow() ? timesOf(programmes.now) : QString();
    const QString nextTitle = programmes.hasNext() ? programmes.next.title : QString();
    const QString nextTimes = programmes.hasNext() ? timesOf(programmes.next) : QString();
    double progress = 0;
    // At 18:45 a programme from 18:30 to 19:00 gives 900000 / 1800000 = 0.5. One with no stop
    // after its start stays at 0, which also avoids dividing by zero.
    if (programmes.hasNow() && programmes.now.stopMs > programmes.now.startMs)
        progress = std::clamp(double(atMs - programmes.now.startMs) / double(programmes.now.stopMs - programmes.now.startMs), 0.0, 1.0);
    // 1 is added because qFuzzyCompare compares relatively and is of no use against 0.
    if (available == m_available && nowTitle == m_nowTitle && nowTimes == m_nowTimes && nextTitle == m_nextTitle
        && nextTimes == m_nextTimes && qFuzzyCompare(1 + progress, 1 + m_progress))
        return;
    m_available = available;
    m_nowTitle = nowTitle;
    m_nowTimes = nowTimes;
    m_nextTitle = nextTitle;
    m_nextTimes = nextTimes;
    m_progress = progress;
    Q_EMIT changed();
}
