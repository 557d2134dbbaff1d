#pragma once
#include "input/ActionTarget.h"

#include <QPointer>
#include <QQuickWindow>

#include <functional>

class Navigator;
class QQuickItem;

// Delivers actions the way key events travel: the focused control's wrappers first
// (FocusKeyboardListener), then the top screen, then the frame's defaults.
class ActionRouter : public ActionTarget
{
public:
    using Fallback = std::function<bool(Action action, QQuickItem *view)>;

    ActionRouter(QQuickWindow *window, Navigator *navigator, Fallback fallback);

    KeyActionTable::Situation situation() const override;
    bool actsOnRelease() const override;
    const void *receiver() const override;
    bool deliver(Action action) override;
    // Select going down on a control that declares leadsToPlayback starts the media engine
    // loading: the player it opens on release then finds the engine (nearly) ready.
    void pressStarted(Action action) override;
    bool focusInPopup() const override;

private:
    // The focused control and its parents up to the top screen's view; empty when the focus
    // is outside it.
    QList<QQuickItem *> focusChainInTopView() const;

    QPointer<QQuickWindow> m_window;
    QPointer<Navigator> m_navigator;
    Fallback m_fallback;
};
