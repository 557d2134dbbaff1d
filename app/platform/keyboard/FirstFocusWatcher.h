#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class KeyboardOpener;
class QQuickItem;
class QQuickWindow;
class Screen;

// Opens the on-screen keyboard by itself when a screen opens with the focus in a text field:
// it watches the window's focus and looks, for each screen, at the first control the screen
// focuses. Focus coming back later (from a dialog, from the keyboard) or moved onto a field
// by the arrows opens nothing.
// A screen whose first focus may still move elsewhere says so by a `holdsKeyboard` property:
// while it is true the keyboard waits, and it opens when it turns false if the focus has
// stayed in the field all along.
class FirstFocusWatcher : public QObject
{
    Q_OBJECT
public:
    // Once per window; later calls for the same window do nothing.
    static void watch(QQuickWindow *window);

private Q_SLOTS:
    void holdReleased();

private:
    explicit FirstFocusWatcher(QQuickWindow *window);
    void focusChanged();
    void dropWaiting();
    static void openLater(KeyboardOpener *opener, QQuickItem *field, Screen *screen);

    QPointer<QQuickWindow> m_window;
    QSet<const Screen *> m_seen; // screens whose first control has had the focus
    // The field whose keyboard waits for its screen's hold to end.
    QPointer<KeyboardOpener> m_waitingOpener;
    QPointer<QQuickItem> m_waitingField;
    QPointer<Screen> m_waitingScreen;
};
