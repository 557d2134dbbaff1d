/*
 * Shows one channel's programmes for one local day, with the running programme and a selected row.
 * Each day change goes through showDay, which reads the guide again, finds the running programme
 * and resets the selection before it signals the view. The text getters work from that stored
 * list, so they agree with each other until the next day change. Today's date is fixed when the
 * page is built.
 */
#include "atv/guide/ProgrammeDayPage.h"

#include "atv/guide/ChannelGuide.h"
#include "atv/guide/GuideNowNext.h"
#include "atv/guide/GuideStore.h"

#include <QDateTime>
#include <QLocale>

// Members are initialised in the order the header declares them, and m_today is worked out from
// m_guide's clock, so m_guide must stay declared above m_today.
ProgrammeDayPage::ProgrammeDayPage(const ScreenContext &context, QString channel, QObject *parent)
    : Screen(context, QStringLiteral("atv/guide/ProgrammeDayPageView.qml"), false, parent)
    , m_channel(std::move(channel))
    , m_guide(new ChannelGuide(context.time(), GuideStore::defaultPath(), this))
    , m_today(QDateTime::fromMSecsSinceEpoch(m_guide->nowMs()).date())
{
    showDay(0);
    setReady(true);
}

void ProgrammeDayPage::showDay(int day)
{
    if (day < 0 || day >= kDays)
        return;
    m_day = day;
    const QDate date = m_today.addDays(day);
    // Both bounds are local midnights taken from calendar dates, not from adding 24 hours, so a
    // day with a clock change keeps its true length.
    const qint64 from = QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 to = QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    m_programmes = m_guide->programmes(m_channel, from, to);
    const qint64 now = m_guide->nowMs();
    m_runningIndex = -1;
    for (int i = 0; i < m_programmes.size(); ++i) {
        // The start counts and the stop does not: when one programme ends at the moment the next
        // starts, the next one is running.
        if (m_programmes[i].startMs <= now && now < m_programmes[i].stopMs) {
            m_runningIndex = i;
            break;
        }
    }
    // With nothing running (-1) the first row is selected. An empty day also gives 0, so
    // description() has to check the index against the list.
    m_currentIndex = qMax(0, m_runningIndex);
    Q_EMIT dayChanged();
    Q_EMIT currentChanged();
    Q_EMIT focusRequested();
}

QString ProgrammeDayPage::dayTitle() const
{
    const QString date = QLocale().toString(m_today.addDays(m_day), QLocale::ShortFormat);
    switch (m_day) {
    case 0: return tr("Today, %1").arg(date);
    case 1: return tr("Tomorrow, %1").arg(date);
    default: return QLocale().dayName(m_today.addDays(m_day).dayOfWeek()) + QStringLiteral(", ") + date;
    }
}

QStringList ProgrammeDayPage::times() const
{
    QStringList list;
    for (const GuideProgramme &programme : m_programmes)
        list.append(GuideNowNext::timesOf(programme));
    return list;
}

QStringList ProgrammeDayPage::titles() const
{
    QStringList list;
    for (const GuideProgramme &programme : m_programmes)
        list.append(programme.title);
    return list;
}

QString ProgrammeDayPage::description() const
{
    return m_currentIndex < m_programmes.size() ? m_programmes[m_currentIndex].description : QString();
}

bool ProgrammeDayPage::handleAction(Action action)
{
    switch (action) {
    case InputAction::Left: showDay(m_day - 1); return true;
    case InputAction::Right: showDay(m_day + 1); return true;
    case InputAction::Up:
    case InputAction::Down: {
        // With 5 programmes and row 4 selected, Down asks for 5 and stays at 4. The inner qMax
        // keeps the upper bound at 0 for an empty day, as qBound needs a minimum no greater than
        // its maximum.
        const int target = qBound(0, m_currentIndex + (action == InputAction::Up ? -1 : 1), qMax(0, int(m_programmes.size()) - 1));
        if (target != m_currentIndex) {
            m_currentIndex = target;
            Q_EMIT currentChanged();
        }
        Q_EMIT focusRequested();
        return true;
    }
    case InputAction::Back: close(); return true;
    default: return false;
    }
}

void ProgrammeDayPage::clickRow(int index)
{
    if (index < 0 || index >= m_programmes.size())
        return;
    m_currentIndex = index;
    Q_EMIT currentChanged();
}
