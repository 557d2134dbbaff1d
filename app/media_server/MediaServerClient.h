#pragma once
#include "media_server/ServerDialect.h"
#include "models/NetworkFolder.h"
#include "platform/http/HttpClient.h"
#include "tool/Preferences.h"

#include <QObject>

// One screen's connection to its media server, set up from the chosen source: its address,
// the identity in both header forms, JSON, and the time limits of every request (10 s to
// connect, 20 s for the whole answer). Requests are given in the "/emby" form and sent
// in the form the server is known to take; a 404 there is asked again in the other form, and
// a successful answer to that decides the form from then on, stored with its source when the
// client knows the store.
class MediaServerClient : public QObject
{
    Q_OBJECT
public:
    using Callback = HttpClient::Callback;
    static constexpr int kConnectLimitMs = 10000;
    static constexpr int kAnswerLimitMs = 20000;

    explicit MediaServerClient(const NetworkFolder &folder, QObject *parent = nullptr);

    // Where a dialect found is written (ServerDialect::store).
    void keepDialectIn(const Preferences &prefs) { m_prefs = prefs; }

    const NetworkFolder &folder() const { return m_folder; }
    QString user() const { return m_folder.userID.value_or(QString()); }

    void get(const QString &path, const QObject *context, Callback done);
    void postJson(const QString &path, const QByteArray &body, const QObject *context, Callback done);
    void remove(const QString &path, const QObject *context, Callback done);

    // Picture and stream addresses (text, fetched by the image loader or the engine with
    // requestHeaders()).
    QString primaryImage(const QString &id, const QString &tag, int width) const;
    QString backdropImage(const QString &id, const QString &tag, int width) const;
    // The static stream of a title's version (none named: the server's first).
    QString streamAddress(const QString &itemId, const QString &mediaSourceId) const;
    HttpHeaders requestHeaders() const { return headersFor(m_folder); }
    // A "/emby/…" path in the form this server takes.
    QString serverPath(const QString &prefixedPath) const { return ServerDialect::path(prefixedPath, dialect()); }
    QString networkAddress() const { return address(); }

    // The identity headers a source's record gives.
    static HttpHeaders headersFor(const NetworkFolder &folder);
    // The options of a client speaking to this source (base address, identity, limits).
    static HttpOptions optionsFor(const NetworkFolder &folder);

private:
    using Send = std::function<void(HttpClient &client, const QString &path, Callback done)>;
    void request(const QString &path, const QObject *context, Callback done, Send send);
    static bool provesForm(const HttpResponse &response);
    ServerDialect::Kind dialect() const { return ServerDialect::of(m_folder); }
    QString address() const { return m_folder.networkAddress.value_or(QString()); }

    NetworkFolder m_folder;
    Preferences m_prefs;
    HttpClient *m_http;
};
