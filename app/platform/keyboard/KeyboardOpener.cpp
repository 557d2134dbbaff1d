/*
 * Ties a text field to the on-screen keyboard: open() finds the field's screen, pushes the
 * keyboard on its navigator and reports the typed text through closed(). Setting a field also puts
 * a FirstFocusWatcher on its window, which may call open() by itself.
 */
#include "platform/keyboard/KeyboardOpener.h"

#include "common/Navigator.h"
#include "platform/keyboard/FirstFocusWatcher.h"
#include "platform/keyboard/FieldLift.h"
#include "platform/keyboard/OnScreenKeyboard.h"

#include <QQuickWindow>

KeyboardOpener::KeyboardOpener(QObject *parent) : QObject(parent) {}

// Defined here because destroying the unique_ptr needs the complete FieldLift, which the header
// only declares.
KeyboardOpener::~KeyboardOpener() = default;

void KeyboardOpener::setField(QQuickItem *field)
{
    if (m_field == field)
        return;
    if (m_field)
        disconnect(m_field, &QQuickItem::windowChanged, this, nullptr);
    m_field = field;
    if (m_field) {
        // The field may not be in a window yet; watch() ignores null and windowChanged brings the
        // window later.
        FirstFocusWatcher::watch(m_field->window());
        connect(m_field, &QQuickItem::windowChanged, this, [](QQuickWindow *window) { FirstFocusWatcher::watch(window); });
    }
    Q_EMIT fieldChanged();
}

void KeyboardOpener::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void KeyboardOpener::setMasked(bool masked)
{
    if (m_masked == masked)
        return;
    m_masked = masked;
    Q_EMIT maskedChanged();
}

Screen *KeyboardOpener::screenOf(QQuickItem *item)
{
    // Starts at the item itself and climbs until a `screen` property holds a Screen; items without
    // one are passed over.
    for (; item; item = item->parentItem()) {
        if (auto *screen = qobject_cast<Screen *>(item->property("screen").value<QObject *>()))
            return screen;
    }
    return nullptr;
}

bool KeyboardOpener::open(const QString &text)
{
    Screen *screen = screenOf(m_field);
    // m_open keeps a second keyboard from being pushed over the first.
    if (m_open || !screen || !screen->navigator())
        return false;
    m_open = true;
    Q_EMIT isOpenChanged();
    QPointer<KeyboardOpener> self(this);
    auto *keyboard = new OnScreenKeyboard(screen->context(), {m_title, text, m_masked});
    m_lift = std::make_unique<FieldLift>(m_field, keyboard);
    screen->navigator()->push(keyboard,
                              [self](const QVariant &result) {
                                  if (!self)
                                      return; // the field went with its screen
                                  // The lift and the open flag are undone before closed() is
                                  // emitted, so its handlers find the field back in place and may
                                  // open again.
                                  self->m_lift.reset();
                                  self->m_open = false;
                                  Q_EMIT self->isOpenChanged();
                                  OnScreenKeyboard::Result typed;
                                  if (OnScreenKeyboard::resultOf(result, &typed))
                                      Q_EMIT self->closed(typed.text, typed.submitted);
                              });
    return true;
}
