/*
 * Answers HTTP requests on a thread of its own while the test's thread sets answers and reads the
 * record. The listener takes connections there, and each connection object passes its parsed
 * requests through answerFor, which records them and picks a fixed answer, the handler or a 404.
 * Answers, handler and record are shared between the two threads under m_mutex; the port is
 * written once, before the constructor returns, and needs no lock.
 */
#include "TestHttpServer.h"

#include <algorithm>

#include "TestHttpConnection.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QThread>

QByteArray TestHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

TestHttpServer::TestHttpServer()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("TestHttpServer"));
    m_thread->start();
    m_root = new QObject;
    m_root->moveToThread(m_thread);
    // Blocking makes the port valid once construction ends. It also means the server must not be
    // created or destroyed on m_thread, where the wait would deadlock.
    QMetaObject::invokeMethod(m_root, [this] {
        auto *listener = new QTcpServer(m_root);
        if (!listener->listen(QHostAddress::LocalHost, 0))
            qFatal("TestHttpServer: cannot listen: %s", qPrintable(listener->errorString()));
        m_port = listener->serverPort();
        QObject::connect(listener, &QTcpServer::newConnection, m_root, [this, listener] {
            while (QTcpSocket *socket = listener->nextPendingConnection())
                new TestHttpConnection(socket, this, m_root);
        });
    }, Qt::BlockingQueuedConnection);
}

TestHttpServer::~TestHttpServer()
{
    // Sockets and timers must die on the thread they belong to, paced streams included.
    QMetaObject::invokeMethod(m_root, [this] {
        // A copy, since each deleted child removes itself from m_root's own list.
        const QObjectList children = m_root->children();
        qDeleteAll(children);
    }, Qt::BlockingQueuedConnection);
    // m_root belongs to m_thread, so its deferred deletion runs as that thread finishes, before
    // wait() returns.
    QObject::connect(m_thread, &QThread::finished, m_root, &QObject::deleteLater);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

quint16 TestHttpServer::port() const
{
    return m_port;
}

// Adds a missing leading slash: "live?x=1" becomes "/live?x=1". The text is parsed as a URL, so a
// literal "#" in a path must arrive encoded.
QUrl TestHttpServer::url(const QString &pathAndQuery) const
{
    QString tail = pathAndQuery;
    if (!tail.startsWith(QLatin1Char('/')))
        tail.prepend(QLatin1Char('/'));
    return QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + tail);
}

void TestHttpServer::setAnswer(const QString &path, const Answer &answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(path, answer);
}

void TestHttpServer::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = std::move(handler);
}

QList<TestHttpServer::Request> TestHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void TestHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

int TestHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_requests.size());
}

int TestHttpServer::requestCount(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), [&path](const Request &r) { return r.path == path; }));
}

TestHttpServer::Answer TestHttpServer::answerFor(const Request &request)
{
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before the choice, so requests that end in a 404 count too.
        m_requests.append(request);
        const auto it = m_answers.constFind(request.path);
        if (it != m_answers.constEnd())
            return it.value();
        // The copy keeps the handler valid if setHandler replaces it meanwhile; the old one may
        // therefore still run after that call returns.
        handler = m_handler;
    }
    // Outside the lock: a handler may call back into the accessors.
    if (handler)
        return handler(request);
    Answer notFound;
    notFound.status = 404;
    notFound.headers = {{"Content-Type", "text/plain"}};
    notFound.body = "Not found";
    return notFound;
}
