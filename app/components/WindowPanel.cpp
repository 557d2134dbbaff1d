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
    WindowControl *window = context().window;
    close();
    if (window)
        window->setProgramFullScreen(!window->isFullScreen());
}

void WindowPanel::toggleAlwaysOnTop()
{
    if (WindowControl *window = context().window) {
        window->setAlwaysOnTop(!window->isAlwaysOnTop());
        Q_EMIT windowChanged();
    }
}

void WindowPanel::minimise()
{
    confirmThen(tr("Minimise Tandrel? No key of the remote can bring the window back."), tr("Minimise"),
                &WindowControl::minimize);
}

void WindowPanel::quit()
{
    confirmThen(tr("Quit Tandrel?"), tr("Quit"), &WindowControl::close);
}

void WindowPanel::confirmThen(const QString &message, const QString &confirmLabel, void (WindowControl::*act)())
{
    if (!navigator())
        return;
    navigator()->push(new ConfirmDialog(context(), message, confirmLabel), [self = QPointer(this), act](const QVariant &result) {
        if (!self || !ConfirmDialog::confirmed(result))
            return; // back on the panel, on the entry chosen
        WindowControl *window = self->context().window;
        self->close();
        if (window)
            (window->*act)();
    });
}

bool WindowPanel::handleAction(Action action)
{
    if (action == InputAction::Menu) {
        close();
        return true;
    }
    return Screen::handleAction(action);
}
