#pragma once
#include "platform/window/WindowStateFile.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

class QWindow;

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
