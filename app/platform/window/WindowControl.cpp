/*
 * Drives the one window given to setWindow() and mirrors its state into TitleBarStateModel. A
 * request such as setFullScreen() only asks the window; model and signals follow when
 * windowStateChanged reaches onStateChanged(), so a change made by the window manager takes the
 * same path. Leaving full screen restores m_beforeFullScreen, which shape() has reduced to the
 * maximised bit. Until a window is set, the state queries answer false.
 */
#include "platform/window/WindowControl.h"

#include "providers/TitleBarStateModel.h"

WindowControl &WindowControl::instance()
{
    static WindowControl control;
    return control;
}

void WindowControl::setWindow(QWindow *window)
{
    // Without this, a window set twice would run onStateChanged() twice for one change.
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    m_wasFullScreen = window && (window->windowStates() & Qt::WindowFullScreen);
    // A window that is already full screen when handed over counts as the program's own mode, so
    // leaveFullScreen() will not end it.
    m_programFullScreen = m_wasFullScreen;
    m_lastShape = m_beforeFullScreen = window ? shape(window->windowStates()) : Qt::WindowStates();
    if (window)
        connect(window, &QWindow::windowStateChanged, this, &WindowControl::onStateChanged);
    updateModel();
    TitleBarStateModel::instance().setIsAlwaysOntop(isAlwaysOnTop());
}

void WindowControl::onStateChanged()
{
    const bool full = isFullScreen();
    if (full && !m_wasFullScreen)
        m_beforeFullScreen = m_lastShape; // entered by any means, the window manager's too
    // Updated only outside full screen and while not minimised, so a maximised window that goes
    // full screen still has Maximized here when the check above copies it.
    if (!full && !(m_window->windowStates() & Qt::WindowMinimized))
        m_lastShape = shape(m_window->windowStates());
    // Comes after m_beforeFullScreen is settled, which it reads in full screen, and before the
    // early return, so that maximising alone reaches the model too.
    updateModel();
    if (full == m_wasFullScreen)
        return;
    // Stored before the signals, so a slot that changes the state again is compared with the new
    // value.
    m_wasFullScreen = full;
    if (!full)
        m_programFullScreen = false;
    if (full)
        Q_EMIT enteredFullScreen();
    else
        Q_EMIT leftFullScreen();
}

void WindowControl::updateModel()
{
    auto &model = TitleBarStateModel::instance();
    const bool full = isFullScreen();
    if (model.isFullScreen() != full)
        model.setIsFullScreen(full);
    // In full screen the maximise button stands for the state leaving it returns to.
    const bool maximised = full ? bool(m_beforeFullScreen & Qt::WindowMaximized) : isMaximized();
    if (model.isMaxMized() != maximised)
        model.setIsMaxMized(maximised);
}

bool WindowControl::isFullScreen() const
{
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

void WindowControl::setFullScreen(bool fullScreen)
{
    if (!m_window)
        return;
    if (fullScreen) {
        if (!isFullScreen())
            m_beforeFullScreen = shape(m_window->windowStates());
        // Maximised stays set underneath: the window manager then only adds full screen, and
        // passes through no unmaximised state on the way in or out.
        m_window->setWindowStates(Qt::WindowFullScreen | m_beforeFullScreen);
        m_window->setVisible(true);
    } else if (isFullScreen()) {
        m_window->setWindowStates(m_beforeFullScreen);
        m_window->setVisible(true);
    } else {
        m_window->showNormal();
    }
}

void WindowControl::setProgramFullScreen(bool fullScreen)
{
    if (!fullScreen) {
        // Has to be cleared first: leaveFullScreen() refuses while it is set.
        m_programFullScreen = false;
        leaveFullScreen();
        return;
    }
    // Set even when the window is already full screen: one entered by a player then becomes the
    // program's, and Back keeps it.
    m_programFullScreen = true;
    if (!isFullScreen()) {
        setFullScreen(true);
        setTitleBarStyleHidden();
    }
}

void WindowControl::toggleFullScreen()
{
    if (isFullScreen()) {
        m_programFullScreen = false;
        leaveFullScreen();
    } else {
        setFullScreen(true);
        setTitleBarStyleHidden();
    }
}

bool WindowControl::leaveFullScreen()
{
    // showNormal() would also unmaximise a window that is not full screen.
    if (!isFullScreen() || m_programFullScreen)
        return false;
    setFullScreen(false);
    setTitleBarStyleHidden();
    return true;
}

bool WindowControl::isMaximized() const
{
    return m_window && (m_window->windowStates() & Qt::WindowMaximized);
}

void WindowControl::maximize()
{
    if (m_window)
        m_window->showMaximized();
}

void WindowControl::unmaximize()
{
    if (m_window)
        m_window->showNormal();
}

void WindowControl::minimize()
{
    if (!m_window)
        return;
    // Without the minimised bit the value can go straight back into setWindowStates(): FullScreen,
    // Maximized and Minimized together are kept as FullScreen and Maximized.
    m_beforeMinimize = m_window->windowStates() & ~Qt::WindowMinimized;
    // Read before minimising, since a state report without full screen clears m_programFullScreen.
    m_programFullScreenBeforeMinimize = isProgramFullScreen();
    m_window->showMinimized();
}

void WindowControl::bringBack()
{
    if (!m_window || !(m_window->windowStates() & Qt::WindowMinimized))
        return; // a window that is shown stays where the user has it
    m_window->setWindowStates(m_beforeMinimize);
    m_window->setVisible(true);
    // The mode returns only together with full screen; minimising from a plain window leaves it
    // off.
    if (m_programFullScreenBeforeMinimize && (m_beforeMinimize & Qt::WindowFullScreen))
        m_programFullScreen = true;
    m_window->raise();
    m_window->requestActivate();
}

bool WindowControl::isAlwaysOnTop() const
{
    return m_window && (m_window->flags() & Qt::WindowStaysOnTopHint);
}

void WindowControl::setAlwaysOnTop(bool onTop)
{
    if (!m_window)
        return;
    m_window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    // The model is given what the window's flags now say, not the argument.
    TitleBarStateModel::instance().setIsAlwaysOntop(isAlwaysOnTop());
}

void WindowControl::close()
{
    if (m_window)
        m_window->close();
}

void WindowControl::startDragging()
{
    if (m_window)
        m_window->startSystemMove();
}
