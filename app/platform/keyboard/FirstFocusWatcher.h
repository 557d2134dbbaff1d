#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QQuickWindow;
class Screen;

// Opens the on-screen keyboard by itself when a screen opens with the focus in a text field:
// it watches the window's focus and looks, for each screen, at the first control the screen
// focuses. Focus coming back later (from a dialog, from the keyboard) or moved onto a field
// by the arrows opens nothing.
class FirstFocusWatcher : public QObject
{
    Q_OBJECT
public:
    // Once per window; later calls for the same window do nothing.
    static void watch(QQuickWindow *window);

private:
    explicit FirstFocusWatcher(QQuickWindow *window);
    void focusChanged();

    QPointer<QQuickWindow> m_window;
    QSet<const Screen *> m_seen; // screens whose first control has had the focus
};
