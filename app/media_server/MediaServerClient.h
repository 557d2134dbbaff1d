#pragma once
#include "media_server/ServerDialect.h"
#include "models/NetworkFolder.h"
#include "platform/http/HttpClient.h"

#include <QObject>

// One screen's connection to its media server, set up from the chosen source: its address,
// the two identity headers, JSON, and 10 s limits for browsing (none for playback).
// Requests are given in the "/emby" form; a Jellyfin source whose server no longer
// answers that form (404) is spoken to in the current form from then on.
class MediaServerClient : public QObject
{
    Q_OBJECT
public:
    enum class Limits { Browse, None };
    using Callback = HttpClient::Callback;

    explicit MediaServerClient(const NetworkFolder &folder, Limits limits = Limits::Browse, QObject *parent = nullptr);

    const NetworkFolder &folder() const { return m_folder; }
    QString user() const { return m_folder.userID.value_or(QString()); }

    void get(const QString &path, const QObject *context, Callback done);
    void postJson(const QString &path, const QByteArray &body, const QObject *context, Callback done);
    void remove(const QString &path, const QObject *context, Callback done);

    // Picture and stream addresses (text, fetched by the image loader or the engine with
    // requestHeaders()).
    QString primaryImage(const QString &id, const QString &tag, int width) const;
    QString backdropImage(const QString &id, const QString &tag, int width) const;
    QString streamAddress(const QString &id) const;
    HttpHeaders requestHeaders() const;
    // A "/emby/…" path in the form this server takes.
    QString serverPath(const QString &prefixedPath) const { return ServerDialect::path(prefixedPath, dialect()); }
    QString networkAddress() const { return address(); }

    // The headers of each dialect, as a source's record gives them.
    static HttpHeaders headersFor(const NetworkFolder &folder, ServerDialect::Kind kind);

private:
    using Send = std::function<void(HttpClient &client, const QString &path, Callback done)>;
    void request(const QString &path, const QObject *context, Callback done, Send send);
    HttpClient &clientFor(ServerDialect::Kind kind);
    ServerDialect::Kind dialect() const;
    bool mayBeCurrent() const;
    QString address() const { return m_folder.networkAddress.value_or(QString()); }

    NetworkFolder m_folder;
    HttpClient *m_prefixed;
    HttpClient *m_current;
};
