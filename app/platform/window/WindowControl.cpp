#include "platform/window/WindowControl.h"

#include "providers/TitleBarStateModel.h"

WindowControl &WindowControl::instance()
{
    static WindowControl control;
    return control;
}

void WindowControl::setWindow(QWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    m_wasFullScreen = window && (window->windowStates() & Qt::WindowFullScreen);
    if (window)
        connect(window, &QWindow::windowStateChanged, this, &WindowControl::onStateChanged);
    auto &model = TitleBarStateModel::instance();
    model.setIsFullScreen(isFullScreen());
    model.setIsAlwaysOntop(isAlwaysOnTop());
}

void WindowControl::onStateChanged()
{
    const bool full = isFullScreen();
    auto &model = TitleBarStateModel::instance();
    if (model.isFullScreen() != full)
        model.setIsFullScreen(full);
    if (full == m_wasFullScreen)
        return;
    m_wasFullScreen = full;
    if (full)
        Q_EMIT enteredFullScreen();
    else
        Q_EMIT leftFullScreen();
}

bool WindowControl::isFullScreen() const
{
    return m_window && (m_window->windowStates() & Qt::WindowFullScreen);
}

void WindowControl::setFullScreen(bool fullScreen)
{
    if (!m_window)
        return;
    if (fullScreen)
        m_window->showFullScreen();
    else
        m_window->showNormal();
}

void WindowControl::toggleFullScreen()
{
    if (isFullScreen()) {
        leaveFullScreen();
    } else {
        setFullScreen(true);
        setTitleBarStyleHidden();
    }
}

void WindowControl::leaveFullScreen()
{
    // showNormal() would also unmaximise a window that is not full screen.
    if (!isFullScreen())
        return;
    setFullScreen(false);
    setTitleBarStyleHidden();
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
    if (m_window)
        m_window->showMinimized();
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
