#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real WebDAV server for tests, serving a folder under "/dav" on 127.0.0.1 with one
// Basic-auth user: `rclone serve webdav` or Apache with mod_dav. Ends its process (by the
// PID it started) when destroyed.
class WebdavTestServer
{
public:
    enum class Kind { Rclone, Apache };

    // Null when the server did not come up (why is in error).
    static std::unique_ptr<WebdavTestServer> start(Kind kind, const QString &root, const QString &user,
                                                   const QString &password, QString *error = nullptr);
    ~WebdavTestServer();

    // The user's password changes, as on a real server: the server starts again on the same
    // address with the new one (the old one is refused from then on).
    bool setPassword(const QString &password, QString *error = nullptr);

    QString address() const; // http://127.0.0.1:<port>/dav
    quint16 port() const { return m_port; }
    static QString kindName(Kind kind);

private:
    WebdavTestServer() = default;
    bool launch(Kind kind, const QString &root, const QString &user, const QString &password, QString *error);
    bool writeApacheConfig(const QString &root, const QString &user, const QString &password, QString *error);
    bool waitUntilListening(QString *error);
    void stop();

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    Kind m_kind = Kind::Rclone;
    QString m_root;
    QString m_user;
};
