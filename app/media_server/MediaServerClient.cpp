#include "media_server/MediaServerClient.h"

#include <QPointer>

namespace {

constexpr int kBrowseLimitMs = 10000;

HttpOptions optionsFor(const NetworkFolder &folder, ServerDialect::Kind kind, MediaServerClient::Limits limits)
{
    HttpOptions options;
    options.baseUrl = QUrl(folder.networkAddress.value_or(QString()));
    options.headers = MediaServerClient::headersFor(folder, kind);
    options.contentType = "application/json";
    if (limits == MediaServerClient::Limits::Browse) {
        options.connectTimeoutMs = kBrowseLimitMs;
        options.receiveTimeoutMs = kBrowseLimitMs;
    }
    return options;
}

} // namespace

MediaServerClient::MediaServerClient(const NetworkFolder &folder, Limits limits, QObject *parent)
    : QObject(parent),
      m_folder(folder),
      m_prefixed(new HttpClient(optionsFor(folder, ServerDialect::Prefixed, limits), this)),
      m_current(new HttpClient(optionsFor(folder, ServerDialect::Current, limits), this))
{
}

HttpHeaders MediaServerClient::headersFor(const NetworkFolder &folder, ServerDialect::Kind kind)
{
    const QString auth = folder.auth.value_or(QString());
    const QString token = folder.token.value_or(QString());
    if (kind == ServerDialect::Current)
        return {{"Authorization", ServerDialect::currentAuthorization(auth, token)}};
    return {{"X-Emby-Authorization", auth.toUtf8()}, {"X-Emby-Token", token.toUtf8()}};
}

bool MediaServerClient::mayBeCurrent() const
{
    return m_folder.protocol == QLatin1String("Jellyfin");
}

ServerDialect::Kind MediaServerClient::dialect() const
{
    return mayBeCurrent() ? ServerDialect::of(address()) : ServerDialect::Prefixed;
}

HttpClient &MediaServerClient::clientFor(ServerDialect::Kind kind)
{
    return kind == ServerDialect::Current ? *m_current : *m_prefixed;
}

void MediaServerClient::request(const QString &path, const QObject *context, Callback done, Send send)
{
    const ServerDialect::Kind kind = dialect();
    if (kind == ServerDialect::Current || !mayBeCurrent()) {
        send(clientFor(kind), ServerDialect::path(path, kind), std::move(done));
        return;
    }
    // A Jellyfin server not yet known to speak the prefixed form: a 404 asks again in the
    // current form, and the answer decides for the later requests.
    QPointer<const QObject> guard(context);
    send(*m_prefixed, path, [this, path, guard, done, send](const HttpResponse &response) {
        if (response.status != 404) {
            done(response);
            return;
        }
        send(*m_current, ServerDialect::path(path, ServerDialect::Current),
             [this, guard, done](const HttpResponse &second) {
                 if (second.status != 404 && second.status != 0)
                     ServerDialect::remember(address(), ServerDialect::Current);
                 if (guard)
                     done(second);
             });
    });
}

void MediaServerClient::get(const QString &path, const QObject *context, Callback done)
{
    request(path, context, std::move(done), [context](HttpClient &client, const QString &p, Callback cb) {
        client.get(p, context, std::move(cb));
    });
}

void MediaServerClient::postJson(const QString &path, const QByteArray &body, const QObject *context, Callback done)
{
    request(path, context, std::move(done), [context, body](HttpClient &client, const QString &p, Callback cb) {
        client.postJson(p, body, context, std::move(cb));
    });
}

void MediaServerClient::remove(const QString &path, const QObject *context, Callback done)
{
    request(path, context, std::move(done), [context](HttpClient &client, const QString &p, Callback cb) {
        client.deleteResource(p, context, std::move(cb));
    });
}

QString MediaServerClient::primaryImage(const QString &id, const QString &tag, int width) const
{
    return address() + ServerDialect::path(QStringLiteral("/emby/Items/%1/Images/Primary?tag=%2&maxWidth=%3")
                                               .arg(id, tag)
                                               .arg(width),
                                           dialect());
}

QString MediaServerClient::backdropImage(const QString &id, const QString &tag, int width) const
{
    return address() + ServerDialect::path(QStringLiteral("/emby/Items/%1/Images/Backdrop?tag=%2&maxWidth=%3")
                                               .arg(id, tag)
                                               .arg(width),
                                           dialect());
}

QString MediaServerClient::streamAddress(const QString &id) const
{
    return address() + ServerDialect::path(QStringLiteral("/emby/Videos/%1/stream?static=true").arg(id), dialect());
}

HttpHeaders MediaServerClient::requestHeaders() const
{
    return headersFor(m_folder, dialect());
}
