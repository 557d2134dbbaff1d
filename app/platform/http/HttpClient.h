#pragma once
#include "platform/http/HttpOptions.h"
#include "platform/http/HttpResponse.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkRequest;

// The application's HTTP client. Every call is asynchronous: the callback runs later on the
// thread that made the call (use a client from the thread it lives in), never inside the
// call, and is skipped when the given context object is destroyed first (which also cancels
// the request). A non-2xx answer is delivered like any other; status 0 means no answer came.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const HttpResponse &)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Fields = QList<QPair<QString, QString>>;

    explicit HttpClient(HttpOptions options = {}, QObject *parent = nullptr);
    ~HttpClient() override;

    HttpOptions &options() { return m_options; }

    void get(const QString &pathOrUrl, const QObject *context, Callback cb,
             const HttpHeaders &extraHeaders = {});
    // application/x-www-form-urlencoded
    void postForm(const QString &pathOrUrl, const Fields &fields, const QObject *context, Callback cb);
    // multipart/form-data, parts in the given order
    void postMultipart(const QString &pathOrUrl, const Fields &fields, const QObject *context, Callback cb);
    void postJson(const QString &pathOrUrl, const QByteArray &json, const QObject *context, Callback cb);
    void deleteResource(const QString &pathOrUrl, const QObject *context, Callback cb);
    // Any other method (e.g. PROPFIND) with its body. Redirects are handed to the caller,
    // which knows whether the method may follow them.
    void send(const QByteArray &verb, const QString &pathOrUrl, const QByteArray &body, const HttpHeaders &extraHeaders,
              const QObject *context, Callback cb);

    // Streams a 2xx body into filePath (replaced only once complete; a failed or cancelled
    // download leaves no file behind). total is -1 while unknown (the report at the end of
    // an unsized body gives the received size as total). On a non-2xx answer the
    // response carries its body and no file is written.
    void download(const QString &pathOrUrl, const QString &filePath, const HttpHeaders &headers,
                  const QObject *context, Progress progress, Callback done);

    // Cancels every request in flight; their callbacks are not called.
    void abortAll();

    // base "http://h/api/v1/" + "a/b" -> "http://h/api/v1/a/b"; absolute URLs pass as they are.
    QUrl resolve(const QString &pathOrUrl) const;

    // The manager shared by every client of the calling thread.
    static QNetworkAccessManager *threadManager();

private:
    QNetworkRequest makeRequest(const QString &pathOrUrl, const HttpHeaders &extraHeaders) const;

    HttpOptions m_options;
};
