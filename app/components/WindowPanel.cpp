/*
 * Offers the window operations as a screen and supplies the questions asked before minimising or
 * quitting. minimise() and quit() push a ConfirmDialog with a callback from closeThen(); only a
 * confirmed answer runs it, and it closes the panel before acting on the window. The context's
 * window may be null: the states then read false and the operations leave the window alone.
 */
#include "components/WindowPanel.h"

#include "components/ConfirmDialog.h"
#include "platform/window/WindowControl.h"

WindowPanel::WindowPanel(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("components/WindowPanelView.qml"), true, parent)
{
    if (WindowControl *window = context.window) {
        connect(window, &WindowControl::enteredFullScreen, this, &WindowPanel::windowChanged);
        connect(window, &WindowControl::leftFullScreen, this, &WindowPanel::windowChanged);
    }
    setReady(true);
}

bool WindowPanel::fullScreen() const
{
    return context().window && context().window->isFullScreen();
}

bool WindowPanel::alwaysOnTop() const
{
    return context().window && context().window->isAlwaysOnTop();
}

void WindowPanel::toggleFullScreen()
{
    // Taken before close(), so that nothing after it needs the panel's own context.
    WindowControl *window = context().window;
    close();
    if (window)
        window->setProgramFullScreen(!window->isFullScreen());
}

void WindowPanel::toggleAlwaysOnTop()
{
    if (WindowControl *window = context().window) {
        window->setAlwaysOnTop(!window->isAlwaysOnTop());
        // The constructor connects only the full-screen signals, so this change has to be
        // announced by hand.
        Q_EMIT windowChanged();
    }
}

void WindowPanel::minimise()
{
    askToMinimise(navigator(), context(), closeThen(&WindowControl::minimize));
}

void WindowPanel::quit()
{
    askToQuit(navigator(), context(), closeThen(&WindowControl::close));
}

void WindowPanel::askToMinimise(Navigator *navigator, const ScreenContext &context, std::function<void()> confirmed)
{
    ask(navigator, context,
        tr("Minimise Tandrel? Only the TV's remote (HDMI-CEC), an IR remote or a game pad can bring "
           "the window back; keyboard keys cannot."),
        tr("Minimise"), std::move(confirmed));
}

void WindowPanel::askToQuit(Navigator *navigator, const ScreenContext &context, std::function<void()> confirmed)
{
    ask(navigator, context, tr("Quit Tandrel?"), tr("Quit"), std::move(confirmed));
}

void WindowPanel::ask(Navigator *navigator, const ScreenContext &context, const QString &message,
                      const QString &confirmLabel, std::function<void()> confirmed)
{
    // Without a navigator `confirmed` never runs, whereas TitleBar::askedIf() checks for one
    // beforehand and acts without asking.
    if (!navigator)
        return;
    navigator->push(new ConfirmDialog(context, message, confirmLabel),
                    [confirmed = std::move(confirmed)](const QVariant &result) {
                        if (ConfirmDialog::confirmed(result))
                            confirmed(); // else back where it was asked, on the control chosen
                    });
}

std::function<void()> WindowPanel::closeThen(void (WindowControl::*act)())
{
    // Runs when the answer arrives, perhaps after the panel is gone; in that case the window is
    // left as it is.
    return [self = QPointer(this), act] {
        if (!self)
            return;
        WindowControl *window = self->context().window;
        self->close();
        if (window)
            (window->*act)();
    };
}

bool WindowPanel::handleAction(Action action)
{
    // Handled here, so Screen::handleAction() does not see Menu while the panel has it.
    if (action == InputAction::Menu) {
        close();
        return true;
    }
    return Screen::handleAction(action);
}
