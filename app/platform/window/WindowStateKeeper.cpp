/*
 * Restores a window's saved placement and saves it again as it changes. Move, resize and state
 * signals restart one timer, whose timeout calls save(); closing the window or quitting calls
 * save() at once. save() compares the current state with the last one handed to the writer thread,
 * so repeated calls cost no extra write.
 */
#include "platform/window/WindowStateKeeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

WindowStateKeeper::WindowStateKeeper(QWindow *window, QString path)
    : QObject(window), m_window(window), m_path(std::move(path))
{
    m_writer.setMaxThreadCount(1);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(500);
    connect(&m_debounce, &QTimer::timeout, this, &WindowStateKeeper::save);
    // start() on a running timer begins the 500 ms again, so a long drag ends in one save after
    // the last move.
    const auto later = [this] { m_debounce.start(); };
    connect(window, &QWindow::xChanged, this, later);
    connect(window, &QWindow::yChanged, this, later);
    connect(window, &QWindow::widthChanged, this, later);
    connect(window, &QWindow::heightChanged, this, later);
    connect(window, &QWindow::windowStateChanged, this, later);
    // Quitting by other means than closing the window skips the close event.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowStateKeeper::save);
    window->installEventFilter(this);
}

void WindowStateKeeper::restore()
{
    m_state = WindowStateFile::read(m_path);
    // Taken before the geometry is fitted to the screens, so a corrected placement differs from
    // m_written and the next save() stores it.
    m_written = m_state;
    m_state.normalGeometry = WindowStateFile::placeableGeometry(m_state.normalGeometry, m_window);
    m_window->setGeometry(m_state.normalGeometry);
    Qt::WindowStates states;
    states.setFlag(Qt::WindowMaximized, m_state.maximised);
    states.setFlag(Qt::WindowFullScreen, m_state.fullScreen);
    m_window->setWindowStates(states);
}

void WindowStateKeeper::save()
{
    // A direct call from close or quit makes the pending timeout needless.
    m_debounce.stop();
    const Qt::WindowStates states = m_window->windowStates();
    // A minimised window's geometry and flags say nothing about how it should reopen.
    if (states & Qt::WindowMinimized)
        return;
    // Sampled only once things have settled: the window manager may report the maximised
    // geometry before the maximised state.
    if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        m_state.normalGeometry = m_window->geometry();
    m_state.maximised = states.testFlag(Qt::WindowMaximized);
    m_state.fullScreen = states.testFlag(Qt::WindowFullScreen);
    if (m_state == m_written || m_state.normalGeometry.isNull())
        return;
    m_written = m_state;
    // Path and state are captured by value, so the worker thread reads no member that the UI
    // thread may change.
    m_writer.start([path = m_path, state = m_state] { WindowStateFile::write(path, state); });
}

bool WindowStateKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close)
        save();
    // The base filter returns false, so the close event still reaches the window.
    return QObject::eventFilter(watched, event);
}
