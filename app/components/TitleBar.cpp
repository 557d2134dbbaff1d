#include "components/TitleBar.h"

#include "common/AppNavigator.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"

TitleBar::TitleBar(QObject *parent)
    : QObject(parent)
{
    auto &model = TitleBarStateModel::instance();
    connect(&model, &TitleBarStateModel::changed, this, &TitleBar::shownChanged);
    connect(this, &TitleBar::configChanged, this, &TitleBar::shownChanged);
    // While a bar exists it follows the window, covering the system's own full-screen control.
    auto &window = WindowControl::instance();
    connect(&window, &WindowControl::enteredFullScreen, this, [] { TitleBarStateModel::instance().setIsFullScreen(true); });
    connect(&window, &WindowControl::leftFullScreen, this, [] { TitleBarStateModel::instance().setIsFullScreen(false); });
}

bool TitleBar::shown() const
{
    return !(m_hideInFullScreen && TitleBarStateModel::instance().isFullScreen());
}

void TitleBar::toggleAlwaysOnTop()
{
    auto &model = TitleBarStateModel::instance();
    const bool v = model.isAlwaysOntop();
    model.setIsAlwaysOntop(!v);
    WindowControl::instance().setAlwaysOnTop(!v);
}

void TitleBar::minimise()
{
    WindowControl::instance().minimize();
}

void TitleBar::toggleMaximise()
{
    auto &window = WindowControl::instance();
    const bool m = window.isMaximized();
    if (m)
        window.unmaximize();
    else
        window.maximize();
    if (shown())
        TitleBarStateModel::instance().setIsMaxMized(!m);
}

void TitleBar::toggleFullScreen()
{
    auto &window = WindowControl::instance();
    const bool f = window.isFullScreen();
    window.setFullScreen(!f);
    window.setTitleBarStyleHidden();
    if (shown())
        TitleBarStateModel::instance().setIsFullScreen(!f);
}

void TitleBar::closePressed()
{
    if (m_hasOnClose)
        Q_EMIT closeRequested();
    else
        WindowControl::instance().close();
}

void TitleBar::startDrag()
{
    WindowControl::instance().startDragging();
}

void TitleBar::doubleClicked()
{
    // Deliberately leaves the model's maximised flag alone: only the button changes it.
    auto &window = WindowControl::instance();
    if (window.isMaximized())
        window.unmaximize();
    else
        window.maximize();
}

void TitleBar::openSettings()
{
    AppNavigator::pushSettings();
}
