#include "platform/keyboard/FirstFocusWatcher.h"

#include "common/Screen.h"
#include "platform/keyboard/KeyboardOpener.h"

#include <QQuickWindow>

FirstFocusWatcher::FirstFocusWatcher(QQuickWindow *window) : QObject(window), m_window(window)
{
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FirstFocusWatcher::focusChanged);
}

void FirstFocusWatcher::watch(QQuickWindow *window)
{
    if (window && !window->findChild<FirstFocusWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        new FirstFocusWatcher(window);
}

void FirstFocusWatcher::focusChanged()
{
    QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    Screen *screen = KeyboardOpener::screenOf(focus);
    // The view itself holds the focus only until its first control takes it.
    if (!screen || focus == screen->view() || m_seen.contains(screen))
        return;
    m_seen.insert(screen);
    connect(screen, &QObject::destroyed, this, [this, screen] { m_seen.remove(screen); });
    auto *opener = focus->findChild<KeyboardOpener *>(QString(), Qt::FindDirectChildrenOnly);
    if (!opener)
        return;
    // Not while the frame is still handing the focus out: the keyboard is a screen pushed
    // on the stack the frame is showing.
    QMetaObject::invokeMethod(
        opener,
        [opener, field = QPointer<QQuickItem>(focus), screen = QPointer<Screen>(screen)] {
            if (field && screen && field->hasActiveFocus() && screen->isTop())
                opener->open(field->property("text").toString());
        },
        Qt::QueuedConnection);
}
