/*
 * Checks TestHttpServer itself: range answers and paced streams through HttpClient, and
 * keep-alive, pipelining and chunked decoding through a raw socket. The tests share one server and
 * one random file; each registers its answers before sending, then inspects the response or the
 * requests the server recorded. That record is emptied before each test, so counts and indexes
 * refer to the current test alone.
 */
#include "HttpTestData.h"
#include "ResponseCapture.h"
#include "TestHttpServer.h"
#include "platform/http/HttpClient.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = TestHttpServer::Answer;
using HttpTestData::answer;

// The server behaviour later suites rely on beyond what the client suites exercise:
// byte ranges, paced unsized streams, keep-alive with pipelining and chunked request bodies.
class TestHttpServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void serverAnswersRanges_data();
    void serverAnswersRanges();
    void serverPacesStreamWithoutLength();
    void serverKeepsAliveAndDecodesChunkedBodies();

private:
    HttpTestData::ServedFile m_served;
};

void TestHttpServerTest::initTestCase()
{
    QVERIFY(m_served.dir.isValid());
    QVERIFY(!m_served.fileData.isEmpty());
}

void TestHttpServerTest::init()
{
    // Qt Test calls this before each test function and each data row. Without it requestCount()
    // would not start from 0 and requests()[0] could belong to an earlier test.
    m_served.server->clearRequests();
}

void TestHttpServerTest::serverAnswersRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("length");

    // Must match the size ServedFile writes, 307207 bytes, because the expected starts and lengths
    // below are computed from it.
    const qint64 size = 300 * 1024 + 7;
    // An empty range means that no Range header is sent at all.
    QTest::newRow("whole file") << QByteArray() << 200 << qint64(0) << size;
    QTest::newRow("first bytes") << QByteArray("bytes=0-9") << 206 << qint64(0) << qint64(10);
    QTest::newRow("open end") << QByteArray("bytes=1000-") << 206 << qint64(1000) << size - 1000;
    // A suffix range counts from the end: the last 16 bytes start at 307191 and run to 307206.
    QTest::newRow("suffix") << QByteArray("bytes=-16") << 206 << size - 16 << qint64(16);
    // An end beyond the file is cut to the last byte, not refused: 10 to 307206 is 307197 bytes.
    QTest::newRow("end past size") << QByteArray("bytes=10-99999999") << 206 << qint64(10) << size - 10;
    // Only a start beyond the file is refused. Start and length 0 make the body comparison expect
    // an empty body.
    QTest::newRow("beyond end") << QByteArray("bytes=999999999-") << 416 << qint64(0) << qint64(0);
}

void TestHttpServerTest::serverAnswersRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(qint64, start);
    QFETCH(qint64, length);
    Answer file;
    file.filePath = m_served.filePath;
    m_served.server->setAnswer(QStringLiteral("/ranged.bin"), file);

    HttpClient client;
    ResponseCapture capture;
    HttpHeaders headers;
    if (!range.isEmpty())
        headers.append({"Range", range});
    client.get(m_served.url(QStringLiteral("/ranged.bin")), this, capture.callback(), headers);
    QVERIFY(capture.wait());
    const HttpResponse &r = capture.response();
    const qint64 size = m_served.fileData.size();
    QCOMPARE(r.status, status);
    QCOMPARE(r.header("Accept-Ranges"), QByteArray("bytes"));
    QCOMPARE(r.header("Content-Length").toLongLong(), length);
    QVERIFY(r.body == m_served.fileData.mid(start, length));
    if (status == 206) {
        // The end position is inclusive, hence the - 1: start 0 and length 10 give "bytes
        // 0-9/307207".
        QCOMPARE(r.header("Content-Range"), "bytes " + QByteArray::number(start) + '-'
                                                + QByteArray::number(start + length - 1) + '/'
                                                + QByteArray::number(size));
    } else if (status == 416) {
        // A refused range has no start or end to name, so a star takes their place before the full
        // size.
        QCOMPARE(r.header("Content-Range"), "bytes */" + QByteArray::number(size));
    }
}

void TestHttpServerTest::serverPacesStreamWithoutLength()
{
    Answer live;
    live.body = HttpTestData::randomBytes(6000);
    live.bytesPerSecond = 20000;
    live.omitContentLength = true;
    m_served.server->setAnswer(QStringLiteral("/live"), live);

    QElapsedTimer clock;
    // Started before the request, so the measured time covers the whole transfer. The check below
    // allows 50 ms less than the calculated 300 ms.
    clock.start();
    HttpClient client;
    ResponseCapture capture;
    client.get(m_served.url(QStringLiteral("/live")), this, capture.callback());
    QVERIFY(capture.wait());
    QVERIFY2(capture.response().isSuccess(), qPrintable(capture.response().errorText));
    QVERIFY(capture.response().body == live.body);
    QVERIFY(capture.response().header("Content-Length").isNull());
    // 6000 bytes at 20000 bytes/s cannot arrive sooner than 300 ms.
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
}

void TestHttpServerTest::serverKeepsAliveAndDecodesChunkedBodies()
{
    m_served.server->setAnswer(QStringLiteral("/one"), answer(200, "first"));
    m_served.server->setAnswer(QStringLiteral("/two"), answer(200, "second"));

    // A raw socket lets the test decide exactly where the byte stream breaks, which HttpClient
    // would not allow.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_served.server->port());
    QVERIFY(socket.waitForConnected(5000));
    // Two pipelined requests on one connection; the first with a chunked body.
    socket.write("POST /one?a=%41&b HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nX-Note: a, b\r\n\r\n"
                 "5\r\nchunk\r\n7;ext=1\r\ned body\r\n0\r\nTrailer: t\r\n\r\n"
                 "GET /tw");
    // The data sent so far ends inside the second request line, at "GET /tw". The server has to
    // keep that fragment and join it with the rest that follows.
    socket.flush();
    // Waiting for exactly one request shows that the chunked one is complete by itself and the
    // fragment is not counted. It also makes sure the remainder is sent separately.
    QTRY_COMPARE(m_served.server->requestCount(), 1);
    socket.write("o HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray received;
    // Ends once the second body has arrived, or when 5 seconds pass without new data; the checks
    // below then fail on what is missing.
    while (!received.contains("second") && socket.waitForReadyRead(5000))
        received += socket.readAll();
    QCOMPARE(received.count("HTTP/1.1 200"), 2);
    QVERIFY(received.indexOf("first") < received.indexOf("second"));
    // Still connected after two answers, which is what keep-alive promises.
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);

    const QList<TestHttpServer::Request> requests = m_served.server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, QByteArray("POST"));
    QCOMPARE(requests[0].path, QStringLiteral("/one"));
    // The query is kept as sent: %41 is not decoded to A, and b stays without a value.
    QCOMPARE(requests[0].query, QStringLiteral("a=%41&b"));
    // The chunks "chunk" and "ed body" are joined; sizes, the ext=1 extension and the trailer must
    // not show up in the body.
    QCOMPARE(requests[0].body, QByteArray("chunked body"));
    // Sent as X-Note and looked up in lower case, so header names match regardless of case. The
    // comma does not split the value.
    QCOMPARE(requests[0].header("x-note"), QByteArray("a, b"));
    QCOMPARE(requests[1].method, QByteArray("GET"));
    QCOMPARE(requests[1].path, QStringLiteral("/two"));
    QVERIFY(requests[1].body.isEmpty());
}

QTEST_GUILESS_MAIN(TestHttpServerTest)
#include "TestHttpServerTest.moc"
