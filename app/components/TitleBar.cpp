/*
 * Turns a title bar's clicks and key choices into window operations, and tells the view what to
 * show from its own settings and the shared full-screen state. Minimise and close pass through
 * askedIf(), which puts a question before the action when a key made the choice. A close that goes
 * ahead is handed to the owner if it handles closing, else to the window.
 */
#include "components/TitleBar.h"

#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "components/WindowPanel.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"

TitleBar::TitleBar(QObject *parent)
    : QObject(parent)
{
    auto &model = TitleBarStateModel::instance();
    connect(&model, &TitleBarStateModel::changed, this, &TitleBar::shownChanged);
    // shown() also reads the configuration, so a change of `hideInFullScreen` or `screen` has to
    // notify it too.
    connect(this, &TitleBar::configChanged, this, &TitleBar::shownChanged);
}

bool TitleBar::shown() const
{
    const bool overPlayer = m_hideInFullScreen || (m_screen && m_screen->isPlayer());
    return !(overPlayer && TitleBarStateModel::instance().isFullScreen());
}

bool TitleBar::windowButtons() const
{
    return !TitleBarStateModel::instance().isFullScreen();
}

void TitleBar::toggleAlwaysOnTop()
{
    auto &window = WindowControl::instance();
    window.setAlwaysOnTop(!window.isAlwaysOnTop());
}

void TitleBar::minimise(bool byKey)
{
    askedIf(byKey, &WindowPanel::askToMinimise, [] { WindowControl::instance().minimize(); });
}

void TitleBar::toggleMaximise()
{
    // The model's maximised flag follows the window (WindowControl), the icon with it.
    auto &window = WindowControl::instance();
    if (window.isMaximized())
        window.unmaximize();
    else
        window.maximize();
}

void TitleBar::toggleFullScreen()
{
    WindowControl::instance().toggleFullScreen();
}

void TitleBar::closePressed(bool byKey)
{
    // The answer may come after the bar is destroyed, hence the guarded pointer; the action in
    // minimise() captures nothing and needs none.
    askedIf(byKey, &WindowPanel::askToQuit, [self = QPointer(this)] {
        if (self)
            self->close();
    });
}

void TitleBar::close()
{
    if (m_hasOnClose)
        Q_EMIT closeRequested();
    else
        WindowControl::instance().close();
}

void TitleBar::askedIf(bool byKey, void (*ask)(Navigator *, const ScreenContext &, std::function<void()>),
                       std::function<void()> act)
{
    // Without a screen or navigator to ask on, a key's choice acts at once like a click.
    if (byKey && m_screen && m_screen->navigator())
        ask(m_screen->navigator(), m_screen->context(), std::move(act));
    else
        act();
}

void TitleBar::startDrag()
{
    WindowControl::instance().startDragging();
}

void TitleBar::doubleClicked()
{
    toggleMaximise();
}

void TitleBar::openSettings()
{
    if (m_screen)
        m_screen->context().open(Route{QStringLiteral("SettingsPage"), {}});
}
