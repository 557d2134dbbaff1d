/*
 * Turns termination signals into an ordinary quit: the handler writes to a pipe, and a socket
 * notifier on its other end wakes the event loop, which calls quit().
 */
#include "platform/system/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_writeFd = -1;

void writeSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a handler; a full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd, &byte, 1);
}

} // namespace

void QuitSignals::install(QObject *parent)
{
    if (g_writeFd >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are registered, so writeSignal never runs without a descriptor.
    g_writeFd = fds[1];
    new QuitSignals(fds[0], parent);
    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

QuitSignals::QuitSignals(int readFd, QObject *parent)
    : QObject(parent), m_readFd(readFd), m_notifier(new QSocketNotifier(readFd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onSignal);
}

void QuitSignals::onSignal()
{
    char bytes[16];
    // Empties the non-blocking pipe, or the notifier would fire again; several signals merge into
    // one quit.
    while (::read(m_readFd, bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}
