#include "media_server/MediaServerClient.h"

#include <QPointer>

MediaServerClient::MediaServerClient(const NetworkFolder &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_http(new HttpClient(optionsFor(folder), this))
{
}

HttpHeaders MediaServerClient::headersFor(const NetworkFolder &folder)
{
    return ServerDialect::identityHeaders(folder.auth.value_or(QString()), folder.token.value_or(QString()));
}

HttpOptions MediaServerClient::optionsFor(const NetworkFolder &folder)
{
    HttpOptions options;
    options.baseUrl = QUrl(folder.networkAddress.value_or(QString()));
    options.headers = headersFor(folder);
    options.contentType = "application/json";
    options.connectTimeoutMs = kConnectLimitMs;
    options.answerTimeoutMs = kAnswerLimitMs;
    return options;
}

void MediaServerClient::request(const QString &path, const QObject *context, Callback done, Send send)
{
    const ServerDialect::Kind kind = dialect();
    if (kind == ServerDialect::Current || !ServerDialect::isPrefixed(path)) {
        send(*m_http, ServerDialect::path(path, kind), std::move(done));
        return;
    }
    // A server not yet known to drop the prefix: a 404 asks again without it, and the
    // answer decides for the later requests of every screen.
    QPointer<const QObject> guard(context);
    send(*m_http, path, [this, path, guard, done, send](const HttpResponse &response) {
        if (response.status != 404) {
            done(response);
            return;
        }
        send(*m_http, ServerDialect::path(path, ServerDialect::Current),
             [this, guard, done](const HttpResponse &second) {
                 if (second.status != 404 && second.status != 0) {
                     ServerDialect::remember(address(), ServerDialect::Current);
                     ServerDialect::store(m_prefs, address(), ServerDialect::Current);
                 }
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
    return address() + serverPath(QStringLiteral("/emby/Items/%1/Images/Primary?tag=%2&maxWidth=%3").arg(id, tag).arg(width));
}

QString MediaServerClient::backdropImage(const QString &id, const QString &tag, int width) const
{
    return address() + serverPath(QStringLiteral("/emby/Items/%1/Images/Backdrop?tag=%2&maxWidth=%3").arg(id, tag).arg(width));
}

QString MediaServerClient::streamAddress(const QString &id) const
{
    return address() + serverPath(QStringLiteral("/emby/Videos/%1/stream?static=true").arg(id));
}
