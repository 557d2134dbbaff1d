#include "main/MyApp.h"

#include "atv/LiveTvLibrary.h"
#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/SourceDirectory.h"
#include "components/FocusNavigation.h"
#include "components/WindowPanel.h"
#include "global/Global.h"
#include "home_page/HomePage.h"
#include "main/Scale.h"
#include "platform/media/MediaEngineFactory.h"
#include "platform/pickers/ScreenFilePicker.h"
#include "platform/system/FreedMemory.h"
#include "platform/window/WindowControl.h"
#include "tool/EventBus.h"
#include "tool/Toast.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

MyApp::MyApp(QObject *parent)
    : QObject(parent), m_navigator(new Navigator(this))
{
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
        m_context = ScreenContext{Global::pref, &WindowControl::instance(), &MediaEngineFactory::create,
                                  &EventBus::instance(), m_navigator, &Toast::instance()};
        m_context.whenEngineLoaded = &MediaEngineFactory::whenLoaded;
        m_context.liveTvLibrary = std::make_shared<LiveTvLibrary>(Global::pref, &EventBus::instance());
        m_context.sourceDirectory = std::make_shared<SourceDirectory>(Global::pref, &EventBus::instance());
        FilePicker::install(std::make_unique<ScreenFilePicker>(m_context));
        m_navigator->push(new HomePage(m_context));
        m_ready = true;
        Q_EMIT readyChanged();
        // The device description is not needed before the first frame.
        QTimer::singleShot(0, this, [] { Global::_setDevice(); });
        // What starting up freed (the views' compilation, the first shaders') goes back to
        // the system once the home screen has settled, rather than staying resident.
        QTimer::singleShot(2000, this, [] { FreedMemory::release(); });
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

bool MyApp::openWindowPanel()
{
    const Screen *top = m_navigator->top();
    if (!m_ready || !top || top->isDialog())
        return false;
    m_navigator->push(new WindowPanel(m_context));
    return true;
}

bool MyApp::handleUnhandledAction(Action action, QQuickItem *view)
{
    if (const auto direction = FocusNavigation::directionOf(action)) {
        // A player's arrows never reach the window's buttons.
        const Screen *top = m_navigator->top();
        return FocusNavigation::move(view, *direction, !(top && top->isPlayer()));
    }
    switch (action) {
    case InputAction::Back:
        if (m_navigator->depth() > 1) {
            m_navigator->pop();
            return true;
        }
        return false;
    case InputAction::FullScreen:
    {
        // Before the store opens too. Outside a player it is the TV mode, which a player's
        // Back then keeps.
        auto &window = WindowControl::instance();
        const Screen *top = m_navigator->top();
        if (top && top->isPlayer())
            window.toggleFullScreen();
        else
            window.setProgramFullScreen(!window.isFullScreen());
        return true;
    }
    case InputAction::Select: {
        // Select activates the focused control, as a click would.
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
