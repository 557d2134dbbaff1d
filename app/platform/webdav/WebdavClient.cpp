/*
 * Lists folders on a WebDAV server and checks whether it can be reached, both through PROPFIND
 * requests. The constructor puts the login and timeouts into the HTTP client's options once, and
 * propfind adds the depth and the XML body and follows redirects. check asks about the base folder
 * alone, and ping reduces its answer to yes or no. readDir asks for a folder with its direct
 * children and has the XML parsed in the background. Answers arrive through callbacks, so objects
 * that may be gone by then are held in QPointers.
 */
#include "platform/webdav/WebdavClient.h"

#include "platform/http/AddressRedaction.h"
#include "platform/http/HttpClient.h"
#include "platform/webdav/WebdavMultistatus.h"
#include "platform/webdav/WebdavPaths.h"
#include "tool/RunInBackground.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcWebdav, "tandrel.webdav")

namespace {

// Names the three properties wanted, so the server need not send everything it knows about each
// entry.
const QByteArray kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop>"
    "<d:resourcetype/><d:getcontentlength/><d:getlastmodified/>"
    "</d:prop></d:propfind>";

bool isRedirect(int status)
{
    // 303 is left out: it asks for a GET of another address, while these are followed by repeating
    // the PROPFIND.
    return status == 301 || status == 302 || status == 307 || status == 308;
}

// A folder's request path: always the slash form, which servers answer without redirecting.
QString folderForm(const QString &path)
{
    QString folder = WebdavPaths::normalised(path);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

WebdavClient::WebdavClient(WebdavOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_http(new HttpClient({}, this))
{
    HttpOptions &http = m_http->options();
    http.headers = m_options.headers;
    http.headers.append({"Authorization", "Basic " + credential().toLatin1()});
    http.connectTimeoutMs = m_options.connectTimeoutMs;
    http.sendTimeoutMs = m_options.sendTimeoutMs;
    http.receiveTimeoutMs = m_options.receiveTimeoutMs;
}

QString WebdavClient::baseAddress() const
{
    QString base = m_options.address;
    // Removes one trailing slash, so that appending a path that starts with one does not double
    // it.
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString WebdavClient::credential() const
{
    // Joined as UTF-8 before encoding, so names beyond Latin-1 survive: "a" and "b" give "a:b" and
    // then "YTpi". The result is plain ASCII, which makes the Latin-1 conversions lossless.
    return QString::fromLatin1((m_options.userName + QLatin1Char(':') + m_options.password).toUtf8().toBase64());
}

QString WebdavClient::urlOf(const QString &path) const
{
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return baseAddress() + WebdavPaths::encodePath(absolute);
}

void WebdavClient::propfind(const QString &url, const QByteArray &depth, const QObject *context, Answer done,
                            int redirects)
{
    const HttpHeaders headers{{"Depth", depth}, {"Content-Type", "application/xml; charset=utf-8"}};
    QPointer<WebdavClient> self(this);
    m_http->send("PROPFIND", url, kPropfindBody, headers, context,
                 [self, url, depth, context, done = std::move(done), redirects](const HttpResponse &response) {
                     const QByteArray location = response.header("Location");
                     // Follows at most three redirects, which makes four requests. A fourth
                     // redirect, or one without a Location, goes to the caller as an ordinary
                     // response.
                     if (self && isRedirect(response.status) && !location.isEmpty() && redirects < 3) {
                         // Location may be relative, so it is resolved against the address that
                         // sent it.
                         const QString next = QUrl(url).resolved(QUrl::fromEncoded(location)).toString(QUrl::FullyEncoded);
                         qCDebug(lcWebdav) << "redirected to" << AddressRedaction::redacted(QUrl(next).path());
                         self->propfind(next, depth, context, done, redirects + 1);
                         return;
                     }
                     // Passes on the address that finally answered, which after a redirect is not
                     // the one first asked.
                     done(response, url);
                 });
}

void WebdavClient::ping(const QObject *context, std::function<void(bool ok)> done)
{
    check(context, [done = std::move(done)](Reach reach) { done(reach == Reach::Reached); });
}

void WebdavClient::check(const QObject *context, std::function<void(Reach reach)> done)
{
    // Depth 0 covers the base folder itself without its children, which keeps the check small.
    propfind(baseAddress() + QLatin1Char('/'), "0", context,
             [done = std::move(done)](const HttpResponse &response, const QString &) {
                 if (response.isSuccess()) {
                     done(Reach::Reached);
                     return;
                 }
                 qCInfo(lcWebdav) << "ping failed:" << response.status << AddressRedaction::redacted(response.errorText);
                 // Keeps a server that answered with a refusal apart from every other failure;
                 // ping reports both as false.
                 done(isRefusal(response.status) ? Reach::Refused : Reach::Unreachable);
             },
             0);
}

void WebdavClient::readDir(const QString &path, const QObject *context,
                           std::function<void(const WebdavListing &)> done)
{
    const QString folder = folderForm(path);
    const QString url = baseAddress() + WebdavPaths::encodePath(folder);
    QPointer<WebdavClient> self(this);
    QPointer<const QObject> guard(context);
    // Depth 1 returns the folder and its direct children, not the whole tree below.
    propfind(url, "1", context,
             [self, guard, path, folder, done = std::move(done)](const HttpResponse &response, const QString &answered) {
                 // If the client or the context is gone, done is never called.
                 if (!self || !guard)
                     return;
                 // Only 207 Multi-Status carries the XML that the parser reads, so even a plain
                 // 200 counts as a failed listing.
                 if (response.status != 207) {
                     qCInfo(lcWebdav) << "listing" << folder << "failed:" << response.status
                                     << AddressRedaction::redacted(response.errorText);
                     WebdavListing failed;
                     failed.failed = true;
                     failed.refused = isRefusal(response.status);
                     // An error without a text of its own is described by its status, for example
                     // "HTTP 404".
                     failed.error = response.errorText.isEmpty() ? QStringLiteral("HTTP %1").arg(response.status)
                                                                 : response.errorText;
                     done(failed);
                     return;
                 }
                 // The folder's own path on the server, as the answering address names it.
                 const QString serverPath = QUrl(answered).path(QUrl::FullyDecoded);
                 // Large folders give megabytes of XML: read them off the UI thread.
                 runInBackground(
                     self.data(),
                     [body = response.body, serverPath, path] { return WebdavMultistatus::parse(body, serverPath, path); },
                     [guard, done](const WebdavListing &listing) {
                         // Checked a second time because the context can be destroyed while the
                         // worker is parsing.
                         if (guard)
                             done(listing);
                     });
             },
             0);
}
