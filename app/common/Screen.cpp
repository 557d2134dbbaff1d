/*
 * Holds the state that screens share and signals a change only when a value really differs.
 */
#include "common/Screen.h"

#include "common/Navigator.h"

Screen::Screen(ScreenContext context, QString viewSource, bool isDialog, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_viewSource(std::move(viewSource)), m_isDialog(isDialog)
{
}

void Screen::close(const QVariant &result)
{
    // Null before the screen is pushed and after it is removed, so a second close does nothing and
    // its result is dropped.
    if (m_navigator)
        m_navigator->remove(this, result);
}

bool Screen::handleAction(Action)
{
    return false;
}

void Screen::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void Screen::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
}

void Screen::setTop(bool top, bool covered)
{
    // Both signals are held back when the value stays the same, as the navigator calls this for
    // each screen on every stack change.
    if (m_covered != covered) {
        m_covered = covered;
        Q_EMIT coveredChanged();
    }
    if (m_isTop != top) {
        m_isTop = top;
        Q_EMIT isTopChanged();
    }
}
