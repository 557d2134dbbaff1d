#include "common/Screen.h"

#include "common/Navigator.h"

Screen::Screen(QString viewSource, bool isDialog, QObject *parent)
    : QObject(parent), m_viewSource(std::move(viewSource)), m_isDialog(isDialog)
{
}

void Screen::close(const QVariant &result)
{
    if (m_navigator)
        m_navigator->remove(this, result);
}

bool Screen::handleKey(int, bool, bool)
{
    return false;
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
    if (m_covered != covered) {
        m_covered = covered;
        Q_EMIT coveredChanged();
    }
    if (m_isTop != top) {
        m_isTop = top;
        Q_EMIT isTopChanged();
    }
}
