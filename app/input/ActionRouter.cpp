#include "input/ActionRouter.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "components/FocusKeyboardListener.h"

#include <QQuickItem>

ActionRouter::ActionRouter(QQuickWindow *window, Navigator *navigator, Fallback fallback)
    : m_window(window), m_navigator(navigator), m_fallback(std::move(fallback))
{
}

KeyActionTable::Situation ActionRouter::situation() const
{
    const QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    const bool inText = focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
    const Screen *top = m_navigator ? m_navigator->top() : nullptr;
    return {inText, top && top->playerKeys()};
}

bool ActionRouter::actsOnRelease() const
{
    const Screen *top = m_navigator ? m_navigator->top() : nullptr;
    return top && top->actsOnRelease();
}

const void *ActionRouter::receiver() const
{
    return m_navigator ? m_navigator->top() : nullptr;
}

bool ActionRouter::deliver(Action action)
{
    Screen *top = m_navigator ? m_navigator->top() : nullptr;
    QQuickItem *view = top ? top->view() : nullptr;
    QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    // Only controls of the top screen's view see keys; focus left elsewhere gets none.
    if (view && focus && view->isAncestorOf(focus)) {
        for (QQuickItem *item = focus; item && item != view; item = item->parentItem()) {
            if (auto *listener = qobject_cast<FocusKeyboardListener *>(item); listener && listener->handleAction(action))
                return true;
        }
    }
    if (top && top->handleAction(action))
        return true;
    return m_fallback && m_fallback(action, view);
}

void ActionRouter::pressStarted(Action action)
{
    Screen *top = m_navigator ? m_navigator->top() : nullptr;
    QQuickItem *view = top ? top->view() : nullptr;
    QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    if (action != InputAction::Select || !view || !focus || !view->isAncestorOf(focus))
        return;
    for (QQuickItem *item = focus; item && item != view; item = item->parentItem()) {
        if (item->property("leadsToPlayback").toBool()) {
            top->context().prepareEngine();
            return;
        }
    }
}

bool ActionRouter::focusInPopup() const
{
    for (const QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}
