/*
 * Runs rclone or Apache as a child process and treats it as ready once a TCP connection to its
 * port succeeds. start() picks a free port, launch() builds the command line or the Apache
 * configuration and starts the process, and waitUntilListening() polls the port for up to 15
 * seconds. Port, root and user stay in the object, so a password change can stop the process and
 * launch it again at the same address. Configuration, lock, password and log files live in the
 * object's temporary folder and go away with it.
 */
#include "WebdavTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace {

// Port 0 makes the system pick an unused port. The probe closes on return, which frees the number
// for the server but also for any other process.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Apache serves as www-data when started by root: the served tree and the lock folder
// must be open to it.
void openToAll(const QString &path)
{
    // Adds to the bits already set, so the owner loses nothing. The execute bit is what lets other
    // users enter a folder.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ExeOther
                                    | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

} // namespace

QString WebdavTestServer::kindName(Kind kind)
{
    return kind == Kind::Rclone ? QStringLiteral("rclone") : QStringLiteral("apache");
}

std::unique_ptr<WebdavTestServer> WebdavTestServer::start(Kind kind, const QString &root, const QString &user,
                                                          const QString &password, QString *error)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WebdavTestServer> server(new WebdavTestServer);
    server->m_kind = kind;
    server->m_root = root;
    server->m_user = user;
    for (int attempt = 0; attempt < 3; ++attempt) { // a port taken between probe and bind
        server->m_port = freePort();
        if (server->launch(kind, root, user, password, error))
            return server;
        // The failed process must be gone before the next try, because a QProcess does not start
        // again while it is still running.
        server->m_process.kill();
        server->m_process.waitForFinished(2000);
    }
    return nullptr;
}

bool WebdavTestServer::setPassword(const QString &password, QString *error)
{
    // The old process has to release the port before the new one can bind it. Unlike start(), this
    // keeps m_port, so address() stays the same.
    stop();
    for (int attempt = 0; attempt < 20; ++attempt) { // the port may linger a moment
        if (launch(m_kind, m_root, m_user, password, error))
            return true;
        m_process.kill();
        m_process.waitForFinished(2000);
        QThread::msleep(100);
    }
    return false;
}

WebdavTestServer::~WebdavTestServer()
{
    stop();
}

void WebdavTestServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Waiting for the end matters as much as the signal: setPassword() reuses both m_process
        // and the port right after this.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

QString WebdavTestServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/dav").arg(m_port);
}

bool WebdavTestServer::launch(Kind kind, const QString &root, const QString &user, const QString &password,
                              QString *error)
{
    // Both output channels go into one log file, which waitUntilListening() quotes when the server
    // does not come up.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
    if (kind == Kind::Rclone) {
        m_process.start(QStringLiteral("rclone"),
                        {QStringLiteral("serve"), QStringLiteral("webdav"), root, QStringLiteral("--addr"),
                         QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("--user"), user,
                         QStringLiteral("--pass"), password, QStringLiteral("--baseurl"), QStringLiteral("/dav"),
                         QStringLiteral("--config"), m_dir.filePath(QStringLiteral("rclone.conf"))});
    } else {
        if (!writeApacheConfig(root, user, password, error))
            return false;
        // -X: one process in the foreground, so the PID we hold is the server.
        m_process.start(QStringLiteral("/usr/sbin/apache2"),
                        {QStringLiteral("-f"), m_dir.filePath(QStringLiteral("httpd.conf")), QStringLiteral("-X")});
    }
    // This shows that the program could be run, not that it accepts connections yet; the last step
    // checks that.
    if (!m_process.waitForStarted(5000)) {
        setError(error, kindName(kind) + QStringLiteral(" did not start: ") + m_process.errorString());
        return false;
    }
    return waitUntilListening(error);
}

bool WebdavTestServer::writeApacheConfig(const QString &root, const QString &user, const QString &password,
                                         QString *error)
{
    const QString dir = m_dir.path();
    openToAll(dir);
    // A user can reach the root only through folders it may enter, so every parent below "/" is
    // opened too: /tmp/a/b leads to /tmp/a/b, /tmp/a and /tmp.
    for (QString path = root; path.size() > 1; path = QFileInfo(path).path())
        openToAll(path);
    QDir(dir).mkpath(QStringLiteral("lock"));
    // Qt gives owner, user, group and other one hex digit each, so 0x7777 lets everyone read,
    // write and enter. Apache creates its lock database here, possibly as www-data.
    QFile::setPermissions(dir + QStringLiteral("/lock"), QFileDevice::Permissions(0x7777));
    QProcess htpasswd;
    // -c creates the file anew, so after a password change the old entry is gone; -b takes the
    // password from the command line instead of asking for it.
    htpasswd.start(QStringLiteral("htpasswd"),
                   {QStringLiteral("-cb"), dir + QStringLiteral("/htpasswd"), user, password});
    if (!htpasswd.waitForFinished(10000) || htpasswd.exitCode() != 0) {
        setError(error, QStringLiteral("htpasswd failed: ") + QString::fromLocal8Bit(htpasswd.readAllStandardError()));
        return false;
    }
    openToAll(dir + QStringLiteral("/htpasswd"));
    const QString modules = QStringLiteral("/usr/lib/apache2/modules/");
    QString config;
    config += QStringLiteral("ServerName 127.0.0.1\nServerRoot %1\nListen 127.0.0.1:%2\n").arg(dir).arg(m_port);
    config += QStringLiteral("PidFile %1/httpd.pid\nDefaultRuntimeDir %1\nErrorLog %1/error.log\nLogLevel warn\n").arg(dir);
    for (const char *module : {"mpm_event", "authz_core", "authn_core", "authn_file", "auth_basic", "authz_user",
                               "alias", "dav", "dav_fs"}) {
        const QString name = QString::fromLatin1(module);
        // The name fills both places of %1: "dav" becomes "LoadModule dav_module
        // /usr/lib/apache2/modules/mod_dav.so".
        config += QStringLiteral("LoadModule %1_module %2mod_%1.so\n").arg(name, modules);
    }
    // Only a process started as root can switch to another user, so the two directives are left
    // out otherwise.
    if (geteuid() == 0)
        config += QStringLiteral("User www-data\nGroup www-data\n");
    config += QStringLiteral("DavLockDB %1/lock/DavLock\nAlias /dav \"%2\"\n").arg(dir, root);
    config += QStringLiteral("<Directory \"%1\">\n  Dav On\n  AuthType Basic\n  AuthName \"dav\"\n"
                             "  AuthUserFile %2/htpasswd\n  Require valid-user\n</Directory>\n")
                  .arg(root, dir);
    QFile file(dir + QStringLiteral("/httpd.conf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0) {
        setError(error, QStringLiteral("cannot write the Apache configuration"));
        return false;
    }
    return true;
}

bool WebdavTestServer::waitUntilListening(QString *error)
{
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning)
            break;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        // A completed connection is enough. No HTTP request is sent, so the user and password are
        // not tested here.
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    setError(error, QStringLiteral("the server did not listen: ") + QString::fromLocal8Bit(log.readAll()));
    return false;
}
