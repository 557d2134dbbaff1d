/*
 * Lets a second start find the first through a local socket whose name both derive from the user
 * and the key. raiseRunning() must come before serve(): serve() removes whatever holds the name,
 * so calling it first would cut off a running copy.
 */
#include "platform/window/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QWindow>

#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcWindow)

namespace {

constexpr char kRaise[] = "raise\n";

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // Hashing gives any key a short name without slashes; 16 hex digits keep the path well within
    // the length limit of a Unix socket.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_name = QStringLiteral("%1/tandrel-%2-%3").arg(dir).arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::raiseRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // No listener means no running copy. The waits block the caller, for up to two seconds
    // altogether.
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(500);
    // Wait for the answer so the running copy has taken the request before we end.
    socket.waitForReadyRead(1000);
    // True even when no answer came in time: being connected is enough to count as running.
    return true;
}

void SingleInstance::serve(QWindow *window)
{
    QLocalServer::removeServer(m_name); // left by a copy that crashed
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qCWarning(lcWindow) << "cannot take the single-instance name:" << m_server->errorString();
        // The program carries on, but later starts will not find it.
        return;
    }
    // window is captured as a plain pointer, so it must live as long as this object serves.
    connect(m_server, &QLocalServer::newConnection, this, [this, window] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, window] {
                if (!socket->readAll().contains("raise"))
                    return;
                qCInfo(lcWindow) << "raised by a second start";
                // Clears only the minimised bit, so a maximised or full-screen window comes back
                // as it was.
                if (window->windowStates() & Qt::WindowMinimized)
                    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
                window->show();
                window->raise();
                window->requestActivate();
                // Ends the wait in raiseRunning(), once the window has been asked to come forward.
                socket->write("ok\n");
            });
        }
    });
}
