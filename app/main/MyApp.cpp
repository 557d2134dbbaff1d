#include "main/MyApp.h"

#include "common/AppNavigator.h"
#include "common/Navigator.h"
#include "components/FocusNavigation.h"
#include "global/Global.h"
#include "home_page/HomePage.h"
#include "main/Scale.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

MyApp::MyApp(QObject *parent)
    : QObject(parent), m_navigator(new Navigator(this))
{
    AppNavigator::setNavigator(m_navigator);
}

void MyApp::start()
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(0, this, [this] {
        Global::_getShardpreferences();
        if (!Global::pref.isOpen())
            return; // stays on the empty frame, as there is nothing to show without it
        m_navigator->push(new HomePage);
        m_ready = true;
        Q_EMIT readyChanged();
        // The device description is not needed before the first frame.
        QTimer::singleShot(0, this, [] { Global::_setDevice(); });
    });
}

void MyApp::layout(double width, double height)
{
    Scale::instance().update(width, height);
    Global::screenWidth = width;
    if (m_ready)
        Global::init();
}

void MyApp::back()
{
    m_navigator->pop();
}

bool MyApp::handleUnhandledKey(int key, int modifiers, QQuickItem *view)
{
    Q_UNUSED(modifiers)
    using FocusNavigation::Direction;
    switch (key) {
    case Qt::Key_Left: return FocusNavigation::move(view, Direction::Left);
    case Qt::Key_Right: return FocusNavigation::move(view, Direction::Right);
    case Qt::Key_Up: return FocusNavigation::move(view, Direction::Up);
    case Qt::Key_Down: return FocusNavigation::move(view, Direction::Down);
    case Qt::Key_Escape:
    case Qt::Key_Back:
        if (m_navigator->depth() > 1) {
            m_navigator->pop();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
    case Qt::Key_Space: {
        // Select activates the focused control exactly like Enter.
        QQuickItem *focus = view && view->window() ? view->window()->activeFocusItem() : nullptr;
        for (QQuickItem *item = focus; item && item != view; item = item->parentItem()) {
            const int index = item->metaObject()->indexOfSignal("clicked()");
            if (index >= 0) {
                item->metaObject()->method(index).invoke(item);
                return true;
            }
        }
        return false;
    }
    default: return false;
    }
}
