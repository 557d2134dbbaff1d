#include "media_server/MediaServerClient.h"

#include "media_server/ServerPaths.h"

#include <QPointer>

// m_folder is a copy: address, user and token stay as they were at construction, even if the
// stored source changes later.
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
    if (!ServerDialect::isPrefixed(path)) {
        send(*m_http, path, std::move(done));
        return;
    }
    // A 404 in the form this server is believed to take asks once more in the other form.
    // Only a real answer there proves the other form: a refusal, an error or a proxy's page
    // says nothing of the routes, and a wrong finding would be stored with every source.
    const ServerDialect::Kind other = kind == ServerDialect::Current ? ServerDialect::Prefixed : ServerDialect::Current;
    QPointer<const QObject> guard(context);
    send(*m_http, ServerDialect::path(path, kind), [this, path, other, guard, done, send](const HttpResponse &response) {
        if (response.status != 404) {
            done(response);
            return;
        }
        send(*m_http, ServerDialect::path(path, other), [this, other, guard, done](const HttpResponse &second) {
            if (provesForm(second)) {
                ServerDialect::remember(address(), other);
                ServerDialect::store(m_prefs, address(), other);
            }
            if (guard)
                done(second);
        });
    });
}

bool MediaServerClient::provesForm(const HttpResponse &response)
{
    // A login page a redirect led to is a 2xx too, but not the server's API.
    return response.isSuccess() && !response.header("Content-Type").startsWith("text/html");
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
    return address() + serverPath(ServerPaths::primaryImage(id, tag, width));
}

QString MediaServerClient::backdropImage(const QString &id, const QString &tag, int width) const
{
    return address() + serverPath(ServerPaths::backdropImage(id, tag, width));
}

QString MediaServerClient::streamAddress(const QString &itemId, const QString &mediaSourceId) const
{
    return address() + serverPath(ServerPaths::stream(itemId, mediaSourceId));
}
