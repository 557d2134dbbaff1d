/*
 * Answers the input layer's questions about focus and the top screen, and offers each action to
 * handlers in turn until one returns true. The state is read afresh at each call, since focus and
 * screen may change between a press and its release. The window and navigator are QPointers, so
 * once one is gone the answers that need it fall back to null, false or an empty chain.
 */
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
    // A control may edit text without being Qt's text input (the on-screen keyboard's keys).
    const bool inText = focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit") ||
                                  focus->property("editsText").toBool());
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
    // Serves for comparison only: the input layer checks that the same screen is still on top.
    return m_navigator ? m_navigator->top() : nullptr;
}

QList<QQuickItem *> ActionRouter::focusChainInTopView() const
{
    const Screen *top = m_navigator ? m_navigator->top() : nullptr;
    QQuickItem *view = top ? top->view() : nullptr;
    QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    QList<QQuickItem *> chain;
    // Only controls of the top screen's view see keys; focus left elsewhere gets none.
    if (view && focus && view->isAncestorOf(focus)) {
        // Runs from the focused item outwards and leaves out the view itself, so the innermost
        // listener gets the first say in deliver().
        for (QQuickItem *item = focus; item && item != view; item = item->parentItem())
            chain.append(item);
    }
    return chain;
}

bool ActionRouter::deliver(Action action)
{
    for (QQuickItem *item : focusChainInTopView()) {
        if (auto *listener = qobject_cast<FocusKeyboardListener *>(item); listener && listener->handleAction(action))
            return true;
    }
    // An empty chain doesn't stop the action: the screen and then the fallback still get it.
    Screen *top = m_navigator ? m_navigator->top() : nullptr;
    if (top && top->handleAction(action))
        return true;
    return m_fallback && m_fallback(action, top ? top->view() : nullptr);
}

void ActionRouter::pressStarted(Action action)
{
    if (action != InputAction::Select)
        return;
    for (const QQuickItem *item : focusChainInTopView()) {
        if (item->property("leadsToPlayback").toBool()) {
            // A non-empty chain means that the navigator and its top screen exist, so neither is
            // tested again.
            m_navigator->top()->context().prepareEngine();
            return;
        }
    }
}

bool ActionRouter::focusInPopup() const
{
    // Climbs to the root instead of using the focus chain, which is empty when the focus lies
    // outside the top screen's view.
    for (const QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}
