#pragma once
#include <QObject>
#include <QPointer>
#include <QWindow>

// Control of the frameless main window, and the one owner of TitleBarStateModel's flags:
// full screen and maximised follow the window from setWindow() on, however they were
// changed. Qt reports no flag changes, so always on top goes through here. Leaving full
// screen returns to the state full screen was entered from (a maximised window stays so).
class WindowControl : public QObject
{
    Q_OBJECT
public:
    static WindowControl &instance();

    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);
    void toggleFullScreen();
    // To the state before; does nothing outside full screen, nor in the program's own full
    // screen: a player's Back leaves the full screen it was put in, not the TV mode. True
    // when it left.
    bool leaveFullScreen();
    // The TV mode: full screen as the program's state (restored at start, or chosen where no
    // player is), which Back in a player keeps.
    void setProgramFullScreen(bool fullScreen);
    bool isProgramFullScreen() const { return m_programFullScreen && isFullScreen(); }
    // Keeps the window buttons while hiding the system title bar. The window is frameless
    // on Linux already, so there is nothing to change.
    void setTitleBarStyleHidden() {}
    bool isMaximized() const;
    void maximize();
    void unmaximize();
    void minimize();
    // A remote's key came while minimised (X11 has no key for that): back to the state
    // minimising left, the TV mode included, and to the front; a shown window is left alone.
    void bringBack();
    bool isAlwaysOnTop() const;
    void setAlwaysOnTop(bool onTop);
    void close();
    void startDragging();

Q_SIGNALS:
    void enteredFullScreen();
    void leftFullScreen();

private:
    void onStateChanged();
    void updateModel();
    static Qt::WindowStates shape(Qt::WindowStates states) { return states & Qt::WindowMaximized; }
    QPointer<QWindow> m_window;
    bool m_wasFullScreen = false;
    bool m_programFullScreen = false;
    // What leaving full screen returns to, and the last state seen outside full screen.
    Qt::WindowStates m_beforeFullScreen;
    Qt::WindowStates m_lastShape;
    Qt::WindowStates m_beforeMinimize;
    bool m_programFullScreenBeforeMinimize = false;
};
