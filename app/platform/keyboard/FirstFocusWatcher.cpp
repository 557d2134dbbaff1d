/*
 * Reacts to a window's focus changes and has the keyboard opened at the first control each screen
 * focuses, if that control carries a KeyboardOpener. focusChanged() either queues the opening
 * through openLater() or, while the screen holds the keyboard back, parks the field until
 * holdReleased(). Moving the focus to another item drops the parked field.
 */
#include "platform/keyboard/FirstFocusWatcher.h"

#include "common/Screen.h"
#include "platform/keyboard/KeyboardOpener.h"

#include <QMetaProperty>
#include <QQuickWindow>

namespace {
constexpr char kHoldProperty[] = "holdsKeyboard";

QMetaProperty holdOf(const Screen *screen)
{
    // Looked up by name at run time; a screen without the property gives an invalid QMetaProperty,
    // which reads as false.
    const QMetaObject *meta = screen->metaObject();
    const int index = meta->indexOfProperty(kHoldProperty);
    return index < 0 ? QMetaProperty() : meta->property(index);
}
} // namespace

FirstFocusWatcher::FirstFocusWatcher(QQuickWindow *window) : QObject(window), m_window(window)
{
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &FirstFocusWatcher::focusChanged);
}

void FirstFocusWatcher::watch(QQuickWindow *window)
{
    // The constructor makes the watcher a direct child of the window, which both owns it and lets
    // this search find it.
    if (window && !window->findChild<FirstFocusWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        new FirstFocusWatcher(window);
}

void FirstFocusWatcher::focusChanged()
{
    QQuickItem *focus = m_window ? m_window->activeFocusItem() : nullptr;
    if (m_waitingField && focus != m_waitingField)
        dropWaiting(); // the focus moved on before the hold ended
    Screen *screen = KeyboardOpener::screenOf(focus);
    // The view itself holds the focus only until its first control takes it.
    if (!screen || focus == screen->view() || m_seen.contains(screen))
        return;
    // Marked before the opener is looked for, so a screen whose first control is no text field
    // opens nothing later either.
    m_seen.insert(screen);
    // The set holds raw pointers: a new screen at a reused address would otherwise count as seen.
    connect(screen, &QObject::destroyed, this, [this, screen] { m_seen.remove(screen); });
    auto *opener = focus->findChild<KeyboardOpener *>(QString(), Qt::FindDirectChildrenOnly);
    if (!opener)
        return;
    const QMetaProperty hold = holdOf(screen);
    if (hold.isValid() && hold.read(screen).toBool() && hold.hasNotifySignal()) {
        dropWaiting();
        m_waitingOpener = opener;
        m_waitingField = focus;
        m_waitingScreen = screen;
        // The signal is known only at run time, so both ends are given as QMetaMethod, which is
        // why holdReleased() must stay a slot.
        connect(screen, hold.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("holdReleased()")));
        return;
    }
    openLater(opener, focus, screen);
}

void FirstFocusWatcher::holdReleased()
{
    // The notify signal also fires when the hold turns true.
    if (!m_waitingScreen || holdOf(m_waitingScreen).read(m_waitingScreen).toBool())
        return;
    // Copied out first, because dropWaiting() clears the members.
    KeyboardOpener *opener = m_waitingOpener;
    QQuickItem *field = m_waitingField;
    Screen *screen = m_waitingScreen;
    dropWaiting();
    if (opener && field)
        openLater(opener, field, screen);
}

void FirstFocusWatcher::dropWaiting()
{
    if (m_waitingScreen)
        disconnect(m_waitingScreen, nullptr, this, SLOT(holdReleased()));
    m_waitingOpener.clear();
    m_waitingField.clear();
    m_waitingScreen.clear();
}

void FirstFocusWatcher::openLater(KeyboardOpener *opener, QQuickItem *field, Screen *screen)
{
    // Not while the frame is still handing the focus out: the keyboard is a screen pushed
    // on the stack the frame is showing.
    QMetaObject::invokeMethod(
        opener,
        [opener, field = QPointer<QQuickItem>(field), screen = QPointer<Screen>(screen)] {
            if (field && screen && field->hasActiveFocus() && screen->isTop())
                opener->open(field->property("text").toString());
        },
        Qt::QueuedConnection);
}
