#pragma once
#include "common/Screen.h"

#include <QtQml/qqmlregistration.h>

// The window's operations in words, for a remote: the Menu key opens it where the screen
// has no menu of its own, and the settings screen has an entry for it. Minimise and Quit
// ask first: no key of a remote brings a minimised window back, and quitting loses the
// picture.
class WindowPanel : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY windowChanged)
    Q_PROPERTY(bool alwaysOnTop READ alwaysOnTop NOTIFY windowChanged)
public:
    explicit WindowPanel(const ScreenContext &context, QObject *parent = nullptr);

    bool fullScreen() const;
    bool alwaysOnTop() const;

    // Closes the panel so the picture shows at its new size.
    Q_INVOKABLE void toggleFullScreen();
    // Stays open: the entry shows the new state.
    Q_INVOKABLE void toggleAlwaysOnTop();
    Q_INVOKABLE void minimise();
    Q_INVOKABLE void quit();

    bool handleAction(Action action) override; // Menu closes it again

    // The questions before the window goes, pushed on `navigator`; `confirmed` runs once the
    // user agrees. The title bar's buttons ask the same when a key chooses them.
    static void askToMinimise(Navigator *navigator, const ScreenContext &context, std::function<void()> confirmed);
    static void askToQuit(Navigator *navigator, const ScreenContext &context, std::function<void()> confirmed);

Q_SIGNALS:
    void windowChanged();

private:
    static void ask(Navigator *navigator, const ScreenContext &context, const QString &message,
                    const QString &confirmLabel, std::function<void()> confirmed);
    // Once confirmed the panel closes and `act` runs.
    std::function<void()> closeThen(void (WindowControl::*act)());
};
