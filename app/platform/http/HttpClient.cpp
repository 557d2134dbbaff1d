/*
 * Turns each kind of request into a QNetworkRequest, sends it through the manager of the calling
 * thread and hands the reply to a new HttpCall. The client keeps no list of calls: each is its
 * child, which is how abortAll finds them and why they end with the client. Address and common
 * headers come from makeRequest, and the sending methods then settle the Content-Type. Each call
 * takes its own copy of the options, so later changes do not reach requests already running.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/HttpCall.h"

#include <QCoreApplication>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

namespace {

// Fields keep their order and duplicates. Both halves are encoded, so separators inside a value
// survive: ("a", "x y") and ("b", "1&2") give a=x%20y&b=1%262.
QByteArray formEncode(const HttpClient::Fields &fields)
{
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return body;
}

// A field name inside a quoted Content-Disposition parameter, encoded the way browsers do.
QByteArray dispositionName(const QString &name)
{
    // A raw quote would end the parameter early and a line break would end the header, so a"b is
    // sent as a%22b.
    QByteArray encoded = name.toUtf8();
    encoded.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return encoded;
}

} // namespace

HttpClient::HttpClient(HttpOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
}

HttpClient::~HttpClient() = default; // calls in flight are children and abort themselves

QNetworkAccessManager *HttpClient::threadManager()
{
    // A manager may only be used on the thread it lives in, hence one per thread. The QPointer
    // turns null when the manager is deleted, and the next call then makes a new one.
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        QCoreApplication *app = QCoreApplication::instance();
        // On the application's thread the manager goes with the application object; on another
        // thread it is deleted as that thread finishes.
        if (app && app->thread() == QThread::currentThread())
            manager->setParent(app);
        else
            QObject::connect(QThread::currentThread(), &QThread::finished, manager, &QObject::deleteLater);
    }
    return manager;
}

QUrl HttpClient::resolve(const QString &pathOrUrl) const
{
    // The "://" is required, so a relative path that merely contains a colon, such as "a:b", is
    // still joined to the base.
    static const QRegularExpression absolute(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (m_options.baseUrl.isEmpty() || absolute.match(pathOrUrl).hasMatch())
        return QUrl(pathOrUrl);
    QString base = m_options.baseUrl.toString(QUrl::FullyEncoded);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    qsizetype skip = 0;
    while (skip < pathOrUrl.size() && pathOrUrl.at(skip) == QLatin1Char('/'))
        ++skip;
    return QUrl(base + pathOrUrl.mid(skip));
}

QNetworkRequest HttpClient::makeRequest(const QString &pathOrUrl, const HttpHeaders &extraHeaders) const
{
    QNetworkRequest request(resolve(pathOrUrl));
    for (const auto &header : m_options.headers)
        request.setRawHeader(header.first, header.second);
    // Set after the client's own headers, because setRawHeader replaces a header of the same name:
    // the headers of a single request win.
    for (const auto &header : extraHeaders)
        request.setRawHeader(header.first, header.second);
    return request;
}

void HttpClient::get(const QString &pathOrUrl, const QObject *context, Callback cb, const HttpHeaders &extraHeaders)
{
    QNetworkRequest request = makeRequest(pathOrUrl, extraHeaders);
    // Applied after the extra headers, so a configured content type replaces one passed for this
    // request; send() decides the other way round.
    if (!m_options.contentType.isEmpty())
        request.setRawHeader("Content-Type", m_options.contentType);
    QNetworkReply *reply = threadManager()->get(request);
    // The pointer is not kept: the call deletes itself when finished, or goes with this client if
    // that is destroyed first.
    new HttpCall(reply, "GET", m_options, false, context, std::move(cb), this);
}

void HttpClient::postForm(const QString &pathOrUrl, const Fields &fields, const QObject *context, Callback cb)
{
    QNetworkRequest request = makeRequest(pathOrUrl, {});
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    QNetworkReply *reply = threadManager()->post(request, formEncode(fields));
    new HttpCall(reply, "POST", m_options, true, context, std::move(cb), this);
}

void HttpClient::postMultipart(const QString &pathOrUrl, const Fields &fields, const QObject *context, Callback cb)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionName(field.first) + '"');
        part.setBody(field.second.toUtf8());
        multiPart->append(part);
    }
    QNetworkRequest request = makeRequest(pathOrUrl, {});
    // Has to name the very boundary that multiPart writes between its parts, or the server cannot
    // split the body.
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + multiPart->boundary());
    QNetworkReply *reply = threadManager()->post(request, multiPart);
    // The manager reads the parts while it uploads, so they must live as long as the reply and are
    // deleted with it.
    multiPart->setParent(reply);
    new HttpCall(reply, "POST", m_options, true, context, std::move(cb), this);
}

void HttpClient::postJson(const QString &pathOrUrl, const QByteArray &json, const QObject *context, Callback cb)
{
    QNetworkRequest request = makeRequest(pathOrUrl, {});
    request.setRawHeader("Content-Type",
                         m_options.contentType.isEmpty() ? QByteArray("application/json") : m_options.contentType);
    QNetworkReply *reply = threadManager()->post(request, json);
    new HttpCall(reply, "POST", m_options, true, context, std::move(cb), this);
}

void HttpClient::deleteResource(const QString &pathOrUrl, const QObject *context, Callback cb)
{
    QNetworkRequest request = makeRequest(pathOrUrl, {});
    if (!m_options.contentType.isEmpty())
        request.setRawHeader("Content-Type", m_options.contentType);
    QNetworkReply *reply = threadManager()->deleteResource(request);
    new HttpCall(reply, "DELETE", m_options, false, context, std::move(cb), this);
}

void HttpClient::send(const QByteArray &verb, const QString &pathOrUrl, const QByteArray &body,
                      const HttpHeaders &extraHeaders, const QObject *context, Callback cb)
{
    QNetworkRequest request = makeRequest(pathOrUrl, extraHeaders);
    // A Content-Type among the extra headers is kept; the configured one only fills the gap.
    if (!m_options.contentType.isEmpty() && request.rawHeader("Content-Type").isEmpty())
        request.setRawHeader("Content-Type", m_options.contentType);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = threadManager()->sendCustomRequest(request, verb, body);
    // Without a body there is nothing to upload, so the send time limit is not armed.
    new HttpCall(reply, verb, m_options, !body.isEmpty(), context, std::move(cb), this);
}

void HttpClient::download(const QString &pathOrUrl, const QString &filePath, const HttpHeaders &headers,
                          const QObject *context, Progress progress, Callback done)
{
    auto file = std::make_unique<QSaveFile>(filePath);
    // The file is opened before any request is made, so an unwritable path costs no traffic. The
    // failure still goes through an HttpCall, without a reply, so the callback runs later as for
    // other errors.
    if (!file->open(QIODevice::WriteOnly)) {
        auto *call = new HttpCall(nullptr, "GET", m_options, false, context, std::move(done), this);
        call->failSoon(tr("Cannot write %1: %2").arg(filePath, file->errorString()), HttpResponse::Cause::NotSaved);
        return;
    }
    QNetworkReply *reply = threadManager()->get(makeRequest(pathOrUrl, headers));
    reply->setReadBufferSize(1024 * 1024); // stream through, never hold the whole body
    auto *call = new HttpCall(reply, "GET", m_options, false, context, std::move(done), this);
    // Follows in the same turn of the event loop, before data can be handed on. Once the file is
    // set, maxBodyBytes no longer applies to the body.
    call->streamTo(std::move(file), std::move(progress));
}

void HttpClient::abortAll()
{
    // The list is taken before the loop because a cancelled call removes itself from the children.
    // It is freed only through deleteLater, so the pointers stay valid meanwhile.
    const QList<HttpCall *> calls = findChildren<HttpCall *>(Qt::FindDirectChildrenOnly);
    for (HttpCall *call : calls)
        call->cancel();
}
