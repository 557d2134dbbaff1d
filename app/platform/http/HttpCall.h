#pragma once
#include "platform/http/HttpOptions.h"
#include "platform/http/HttpResponse.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QNetworkReply;
class QSaveFile;

// One request of HttpClient in flight: enforces its time limits, streams a download into
// its file, builds the HttpResponse and hands it to the callback unless cancelled or its
// context is gone. Deletes itself once finished.
class HttpCall : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const HttpResponse &)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;

    // reply may be null for a call that can only fail (see failSoon).
    HttpCall(QNetworkReply *reply, const QByteArray &verb, const HttpOptions &limits, bool uploads,
             const QObject *context, Callback done, QObject *parent);
    ~HttpCall() override;

    void streamTo(std::unique_ptr<QSaveFile> file, Progress progress);
    // Delivered from the event loop, never inline; cause: NotSaved for a file that cannot be written, else Other.
    void failSoon(const QString &errorText, HttpResponse::Cause cause = HttpResponse::Cause::Other);
    void cancel();                           // ends the call without a callback

private:
    void onHeaders();
    void onReadyRead();
    void storeDownloaded();
    void appendAvailable(); // what the reply holds, onto the in-memory body
    bool tooLarge(qint64 bytes); // fails the call when bytes pass the body limit
    void onDownloadProgress(qint64 received, qint64 total);
    void onUploadProgress(qint64 sent, qint64 total);
    void onFinished();
    void fail(const QString &errorText);
    void timeOut(const QString &errorText); // one of the limits ran out
    void restartReceiveTimer();
    int httpStatus() const;
    bool contextAlive() const { return !m_hasContext || m_context; }

    QNetworkReply *m_reply;
    QByteArray m_verb;
    QString m_path;
    HttpOptions m_limits;
    bool m_uploads;
    QPointer<const QObject> m_context;
    bool m_hasContext;
    Callback m_done;
    Progress m_progress;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_errorBody; // body of a non-2xx answer to a download
    QByteArray m_body;      // an answer kept in memory, gathered as it arrives
    QString m_failText;
    bool m_cancelled = false;
    bool m_timedOut = false;
    bool m_tooLarge = false;
    bool m_notSaved = false; // the download could not be written here
    bool m_finished = false;
    QElapsedTimer m_clock;
    QTimer m_connectTimer;
    QTimer m_sendTimer;
    QTimer m_receiveTimer;
    QTimer m_answerTimer;
};
