#pragma once
#include <QObject>
#include <QPointer>
#include <QWindow>

// Control of the frameless main window.
class WindowControl : public QObject
{
    Q_OBJECT
public:
    static WindowControl &instance();

    void setWindow(QWindow *window);
    QWindow *window() const { return m_window; }

    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);
    // Keeps the window buttons while hiding the system title bar. The window is frameless
    // on Linux already, so there is nothing to change.
    void setTitleBarStyleHidden() {}
    bool isMaximized() const;
    void maximize();
    void unmaximize();
    void minimize();
    bool isAlwaysOnTop() const;
    void setAlwaysOnTop(bool onTop);
    void close();
    void startDragging();

Q_SIGNALS:
    void enteredFullScreen();
    void leftFullScreen();

private:
    void onStateChanged(Qt::WindowStates states);
    QPointer<QWindow> m_window;
    bool m_wasFullScreen = false;
};
