#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QThread;

// An HTTP/1.1 server for tests, bound to 127.0.0.1 on a free port. It runs on its own
// thread so a test may block its main thread (or a player may stream) while it answers.
// It serves scripted answers or files and records every request it receives.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QString path;                       // decoded path, without the query
        QString query;                      // raw query text, without '?'
        QList<QPair<QByteArray, QByteArray>> headers; // in arrival order, names as sent
        QByteArray body;
        QByteArray header(const QByteArray &name) const; // case-insensitive, first match
    };

    struct Answer
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int delayMs = 0;              // before the status line is sent
        bool dropConnection = false;  // close the socket without answering
        QString filePath;             // serve this file instead of body (supports Range)
        qint64 bytesPerSecond = 0;    // >0: pace the body at this rate (live-like streams)
        bool omitContentLength = false; // stream until done and close
        qint64 stallAfterBytes = 0;     // >0: send this much of the body, then nothing (socket kept open)
    };

    using Handler = std::function<Answer(const Request &)>;

    TestHttpServer();
    ~TestHttpServer() override;

    quint16 port() const;
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const; // http://127.0.0.1:port/...

    // A fixed answer for one path (exact match on the path, any query).
    void setAnswer(const QString &path, const Answer &answer);
    // Called for paths without a fixed answer; default answers 404. Runs on the server's
    // thread, so it must not touch objects of the test's thread.
    void setHandler(Handler handler);

    QList<Request> requests() const;  // every request so far, in order
    void clearRequests();
    int requestCount() const;
    int requestCount(const QString &path) const; // of those, the ones for this path

private:
    friend class TestHttpConnection;
    Answer answerFor(const Request &request); // records the request, then picks its answer

    QThread *m_thread = nullptr;
    QObject *m_root = nullptr; // lives on m_thread; owns the listener and every connection
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QHash<QString, Answer> m_answers;
    Handler m_handler;
    QList<Request> m_requests;
};
