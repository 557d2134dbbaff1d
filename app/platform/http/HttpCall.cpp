/*
 * Carries one network request from a running reply to a single finished response. The constructor
 * arms the time limits and connects the reply's signals; arriving bytes then go either into memory
 * or, once streamTo has been called, into a file. A limit that runs out, an oversized body or a
 * failed write records its text in m_failText and aborts the reply, which leads into onFinished
 * like a normal end. There the outcome is chosen, the file is committed or dropped, and the object
 * detaches itself before it runs the callback.
 */
#include "platform/http/HttpCall.h"

#include "platform/http/AddressRedaction.h"

#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QSaveFile>

#include <utility>

Q_LOGGING_CATEGORY(lcHttp, "tandrel.http")

namespace {

constexpr qsizetype kMaxErrorBody = 1024 * 1024;
constexpr qint64 kReadBufferBytes = 1024 * 1024;
constexpr qint64 kMaxReservedBody = 256 * 1024 * 1024; // a Content-Length is only a claim

// Errors Qt reports for an HTTP answer with a status that is not 2xx (the answer itself
// arrived; it is not a transport failure).
bool isStatusError(QNetworkReply::NetworkError error)
{
    // The ranges rely on the order of Qt's enum. A 404 (ContentNotFoundError) falls in the first
    // and a 503 (ServiceUnavailableError) in the second, while 400 and 407 are reported through
    // the two single values, which lie outside both.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError)
        || error == QNetworkReply::ProxyAuthenticationRequiredError;
}

// Gives the enum key, such as HostNotFoundError, for the log, where the reply's own error text
// could bring in the address.
QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

} // namespace

HttpCall::HttpCall(QNetworkReply *reply, const QByteArray &verb, const HttpOptions &limits, bool uploads,
                   const QObject *context, Callback done, QObject *parent)
    : QObject(parent),
      m_reply(reply),
      m_verb(verb),
      m_limits(limits),
      m_uploads(uploads),
      m_context(context),
      m_hasContext(context != nullptr),
      m_done(std::move(done))
{
    m_clock.start();
    // Connected before the check for a null reply, so that a call waiting for failSoon is
    // cancelled with its context too.
    if (context)
        connect(context, &QObject::destroyed, this, &HttpCall::cancel);
    if (!m_reply)
        return;
    m_path = AddressRedaction::redacted(m_reply->url().path()); // only ever logged

    for (QTimer *timer : {&m_connectTimer, &m_sendTimer, &m_receiveTimer, &m_answerTimer})
        timer->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { timeOut(tr("Connection timed out")); });
    connect(&m_sendTimer, &QTimer::timeout, this, [this] { timeOut(tr("Sending timed out")); });
    connect(&m_receiveTimer, &QTimer::timeout, this, [this] { timeOut(tr("Receiving timed out")); });
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { timeOut(tr("Answer timed out")); });
    if (m_limits.connectTimeoutMs > 0)
        m_connectTimer.start(m_limits.connectTimeoutMs);
    if (m_uploads && m_limits.sendTimeoutMs > 0)
        m_sendTimer.start(m_limits.sendTimeoutMs);
    // Started here and never restarted, unlike the receive timer, so it bounds the whole call
    // however steadily the data flows.
    if (m_limits.answerTimeoutMs > 0)
        m_answerTimer.start(m_limits.answerTimeoutMs);
    restartReceiveTimer();
    // Connected once the request is on its way: a server slow to answer is the other
    // limits' business.
    connect(m_reply, &QNetworkReply::requestSent, &m_connectTimer, &QTimer::stop);

    // A fast server would otherwise fill the reply's buffer with the whole body between two
    // turns of the UI thread's loop, and each turn would copy megabytes at once.
    m_reply->setReadBufferSize(kReadBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpCall::onHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpCall::onReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpCall::onDownloadProgress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpCall::onUploadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &HttpCall::onFinished);
}

HttpCall::~HttpCall()
{
    if (m_reply) {
        // Disconnected before the abort, because abort() emits finished, and onFinished would then
        // run the callback from inside the destructor.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
    // A QSaveFile destroyed without commit() discards what it wrote.
}

// Must be called before control returns to the event loop. Bytes that arrived before m_file is set
// would go into m_body and be missing from the file.
void HttpCall::streamTo(std::unique_ptr<QSaveFile> file, Progress progress)
{
    m_file = std::move(file);
    m_progress = std::move(progress);
}

// The text must not be empty: onFinished recognises a failure of our own by it, and without a
// reply there is no other error to read. The queued call is dropped if this object is destroyed
// first.
void HttpCall::failSoon(const QString &errorText, HttpResponse::Cause cause)
{
    m_failText = errorText;
    m_notSaved = cause == HttpResponse::Cause::NotSaved;
    QMetaObject::invokeMethod(this, &HttpCall::onFinished, Qt::QueuedConnection);
}

void HttpCall::cancel()
{
    // Set before the abort, which can run onFinished before it returns. That method still cleans
    // up, but sees the flag and skips the callback.
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

void HttpCall::fail(const QString &errorText)
{
    // The first failure keeps its text; a later one only repeats the abort. The text has to be in
    // place before abort(), since onFinished reads it.
    if (m_failText.isEmpty())
        m_failText = errorText;
    if (m_reply)
        m_reply->abort();
}

void HttpCall::timeOut(const QString &errorText)
{
    // Flagged only if nothing failed earlier, so that the flag and the text kept by fail()
    // describe the same failure.
    if (m_failText.isEmpty())
        m_timedOut = true;
    fail(errorText);
}

void HttpCall::restartReceiveTimer()
{
    if (m_limits.receiveTimeoutMs > 0)
        m_receiveTimer.start(m_limits.receiveTimeoutMs);
}

// Gives 0 without a reply and also while no status line has arrived, because an unset attribute
// converts to 0.
int HttpCall::httpStatus() const
{
    return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

void HttpCall::onHeaders()
{
    m_connectTimer.stop();
    m_sendTimer.stop();
    restartReceiveTimer();
}

void HttpCall::onReadyRead()
{
    restartReceiveTimer();
    if (m_finished)
        return;
    if (m_file) {
        storeDownloaded();
        return;
    }
    // Copied as it comes, straight into place: one copy of a body of megabytes at the end
    // froze the UI thread.
    if (m_body.isEmpty()) {
        // An empty body means this is the first chunk, so the declared length can be judged before
        // anything is stored: with a limit of 1000, a Content-Length of 5000 fails here. A missing
        // header reads as 0, which passes and reserves nothing.
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (tooLarge(length))
            return;
        if (length > 0 && length <= kMaxReservedBody)
            m_body.reserve(length);
    }
    appendAvailable();
    // Catches a body that declared no length, or too small a one, as it grows.
    tooLarge(m_body.size());
}

// A body of exactly the limit passes: with 1000, 1000 bytes are accepted and 1001 fail. After true
// the caller must return without touching m_reply, which onFinished may already have cleared.
bool HttpCall::tooLarge(qint64 bytes)
{
    if (m_limits.maxBodyBytes <= 0 || bytes <= m_limits.maxBodyBytes)
        return false;
    if (m_failText.isEmpty())
        m_tooLarge = true;
    fail(tr("The answer is too large"));
    return true;
}

void HttpCall::appendAvailable()
{
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype at = m_body.size();
    // Grown first so the reply can write in place, then cut to what was really read: at 3000 with
    // 500 announced and 200 read, the size ends at 3200. A read error (-1) puts it back to 3000.
    m_body.resize(at + available);
    const qint64 read = m_reply->read(m_body.data() + at, available);
    m_body.resize(at + qMax<qint64>(read, 0));
}

void HttpCall::storeDownloaded()
{
    // Read out even when the bytes are then dropped, since a full read buffer would stall the
    // reply.
    const QByteArray data = m_reply->readAll();
    const int status = httpStatus();
    if (status < 200 || status > 299) {
        // Keeps the first 1 MiB of an error answer: with 1048000 bytes held, 576 more are taken
        // from a chunk of 2000 and the rest is discarded.
        if (m_errorBody.size() < kMaxErrorBody)
            m_errorBody += data.left(kMaxErrorBody - m_errorBody.size());
        return;
    }
    if (m_file->write(data) != data.size()) {
        if (m_failText.isEmpty())
            m_notSaved = true;
        fail(tr("Cannot write %1: %2").arg(m_file->fileName(), m_file->errorString()));
    }
}

void HttpCall::onDownloadProgress(qint64 received, qint64 total)
{
    restartReceiveTimer();
    const int status = httpStatus();
    // Limited to 2xx, so that the size of an error page is not shown as progress of the file.
    if (m_progress && !m_cancelled && contextAlive() && status >= 200 && status <= 299)
        m_progress(received, total);
}

void HttpCall::onUploadProgress(qint64 sent, qint64 total)
{
    restartReceiveTimer();
    if (sent > 0)
        m_connectTimer.stop();
    if (!m_uploads)
        return;
    // The send limit measures a stall, not the whole upload: each report starts it anew until
    // everything is sent. With 30000 ms, an upload of ten minutes passes if no gap between reports
    // reaches 30 seconds.
    if (total > 0 && sent >= total)
        m_sendTimer.stop();
    else if (m_limits.sendTimeoutMs > 0)
        m_sendTimer.start(m_limits.sendTimeoutMs);
}

void HttpCall::onFinished()
{
    if (m_finished)
        return;
    // Set before the last chunk is stored: a failed write there calls fail(), whose abort must not
    // start this method again.
    m_finished = true;
    if (m_file && m_reply && m_reply->isOpen() && m_failText.isEmpty() && !m_cancelled)
        storeDownloaded(); // whatever arrived with the end
    m_connectTimer.stop();
    m_sendTimer.stop();
    m_receiveTimer.stop();
    m_answerTimer.stop();

    HttpResponse response;
    const QNetworkReply::NetworkError error = m_reply ? m_reply->error() : QNetworkReply::UnknownNetworkError;
    const int status = httpStatus();
    // Our own failures come first, then answers of any status, and what is left is a transport
    // failure. A 404 carries both an error and a status, so it is delivered as an answer with its
    // body.
    if (!m_failText.isEmpty()) {
        response.errorText = m_failText;
        response.timedOut = m_timedOut; // our own abort: the reply says only that it was cancelled
        response.cause = m_tooLarge   ? HttpResponse::Cause::TooLarge
                         : m_notSaved ? HttpResponse::Cause::NotSaved
                                      : HttpResponse::Cause::Other;
    } else if (error == QNetworkReply::NoError || (status > 0 && isStatusError(error))) {
        response.status = status;
        response.headers = m_reply->rawHeaderPairs();
        if (!m_file)
            appendAvailable();
        response.body = m_file ? m_errorBody : std::exchange(m_body, {});
        if (!m_file && m_limits.maxBodyBytes > 0 && response.body.size() > m_limits.maxBodyBytes) {
            response = {}; // the last read went past the limit
            response.errorText = tr("The answer is too large");
            response.cause = HttpResponse::Cause::TooLarge;
        }
    } else {
        response.errorText = m_reply->errorString();
        response.timedOut = error == QNetworkReply::TimeoutError;
        response.cause = error == QNetworkReply::HostNotFoundError       ? HttpResponse::Cause::HostNotFound
                         : error == QNetworkReply::ConnectionRefusedError ? HttpResponse::Cause::Refused
                                                                          : HttpResponse::Cause::Other;
    }
    if (m_file) {
        // Only a complete 2xx body replaces the target file. In the other cases the reset below
        // discards the temporary file and whatever stood at the path stays.
        if (response.isSuccess() && !m_file->commit()) {
            const QString text = tr("Cannot save %1: %2").arg(m_file->fileName(), m_file->errorString());
            response = {};
            response.errorText = text;
            response.cause = HttpResponse::Cause::NotSaved;
        }
        m_file.reset();
    }
    // Never the query, header values or bodies: they may hold tokens.
    if (response.errorText.isEmpty())
        qCDebug(lcHttp).noquote() << m_verb << m_path << response.status << m_clock.elapsed() << "ms";
    else
        qCDebug(lcHttp).noquote() << m_verb << m_path << 0 << m_clock.elapsed() << "ms failed:"
                                  << (m_failText.isEmpty() ? errorName(error) : m_failText);

    // Detach first: the callback may destroy the client that owns this call.
    const bool deliver = !m_cancelled && contextAlive();
    // Moved into a local, so that the callback outlives this object's members while it runs.
    // Nothing after done() may use a member.
    Callback done = std::move(m_done);
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    // Without a parent, a client deleted inside the callback does not delete this call while it is
    // still on the stack. deleteLater then frees it from the event loop.
    setParent(nullptr);
    deleteLater();
    if (deliver && done)
        done(response);
}
