#pragma once
#include "platform/webdav/WebdavEntry.h"
#include "platform/webdav/WebdavOptions.h"

#include <QObject>

#include <functional>

class HttpClient;
struct HttpResponse;

// A WebDAV server spoken to with Basic authentication. Asynchronous like HttpClient: the
// callbacks run later on the calling thread, and not at all once context is gone.
class WebdavClient : public QObject
{
    Q_OBJECT
public:
    explicit WebdavClient(WebdavOptions options, QObject *parent = nullptr);

    const WebdavOptions &options() const { return m_options; }

    enum class Reach { Reached, Refused, Unreachable };
    // Whether the server answers for its address with these credentials.
    void ping(const QObject *context, std::function<void(bool ok)> done);
    // The same, telling a refused account (401, 403) from a server that cannot be reached.
    void check(const QObject *context, std::function<void(Reach reach)> done);
    static bool isRefusal(int status) { return status == 401 || status == 403; }
    // The children of a folder (path relative to the address).
    void readDir(const QString &path, const QObject *context, std::function<void(const WebdavListing &)> done);

    // The address without one trailing "/".
    QString baseAddress() const;
    // Base64 of "user:password", as players and downloads send it after "Basic ".
    QString credential() const;
    // A file's address for players and downloads: every character the URL syntax
    // reserves is encoded, so "#", "?" and "%" in a name reach the server as written.
    QString urlOf(const QString &path) const;

private:
    // The answer and the address that gave it (after redirects).
    using Answer = std::function<void(const HttpResponse &, const QString &url)>;
    void propfind(const QString &url, const QByteArray &depth, const QObject *context, Answer done, int redirects);

    WebdavOptions m_options;
    HttpClient *m_http;
};
