#pragma once
#include <QObject>
#include <QRect>
#include <QThreadPool>
#include <QTimer>

class QWindow;

// Where and how the main window was when the user last left it.
struct WindowState
{
    QRect normalGeometry; // before maximise or full screen; null when never saved
    bool maximised = false;
    bool fullScreen = false;

    friend bool operator==(const WindowState &, const WindowState &) = default;
};

// The state lives in a small JSON file rather than the preference store: it is needed
// before the first frame, when the store is not open yet.
namespace WindowStateFile {
QString defaultPath(); // $XDG_STATE_HOME/tandrel/window.json, else ~/.local/state/...
WindowState read(const QString &path); // missing or unreadable: the default state
bool write(const QString &path, const WindowState &state);
// The saved geometry when it fits the screens there are now, else the default size centred.
QRect placeableGeometry(const QRect &saved, QWindow *window);
} // namespace WindowStateFile

// Opens a window as the file says and keeps the file current while the window lives.
// A child of the window.
class WindowStateKeeper : public QObject
{
    Q_OBJECT
public:
    WindowStateKeeper(QWindow *window, QString path);

    // Before the window is made visible, with setVisible(true): QWindow::show() resets the
    // window state to normal.
    void restore();
    void save(); // writes only when something changed since the last write

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow *m_window;
    QString m_path;
    QTimer m_debounce;
    WindowState m_state;
    WindowState m_written;
    // One thread keeps writes in order, off the UI thread as QSaveFile syncs to disk.
    // Destroyed first, it waits for the last write before the program ends.
    QThreadPool m_writer;
};
