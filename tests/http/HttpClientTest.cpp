/*
 * Drives HttpClient against a local TestHttpServer and checks what is sent, what comes back and
 * which calls must stay silent. A typical test registers an answer for a path, starts a call with
 * a ResponseCapture callback, and runs an event loop in wait() until the response is there; only
 * then are the response and the request recorded by the server ready to compare. The server is
 * shared by the tests, and its recorded requests are cleared before each data row, so
 * requests().first() belongs to the current row. The log test also replaces the process-wide
 * message handler and category filter through globals, and has to put both back.
 */
#include "BodyDecoding.h"
#include "HttpTestData.h"
#include "ResponseCapture.h"
#include "TestHttpServer.h"
#include "platform/http/HttpClient.h"

#include <QFile>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = TestHttpServer::Answer;
using Fields = QList<QPair<QString, QString>>;
using HttpTestData::answer;

namespace {

// Messages of the tandrel.http category, in the order logged. It outlives a data row, so the log
// test clears it before it starts capturing.
QStringList g_httpLog;
// The handler and the filter that were active before the log test. They are plain globals because
// the two hooks are C function pointers and cannot carry state.
QtMessageHandler g_previousHandler = nullptr;
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Keeps tandrel.http messages for the test and hands the rest to the earlier handler, so that
// QTest's own output is not swallowed while the hook is installed.
void captureHttpLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "tandrel.http") == 0)
        g_httpLog.append(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The test environment silences tandrel.* debug output; a filter outranks those rules.
void enableHttpDebug(QLoggingCategory *category)
{
    // The earlier filter goes first so that its verdict on tandrel.http can be overruled below.
    // installFilter() already passes the existing categories through this function before it
    // returns the old filter, so on the first row the pointer is still null here.
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "tandrel.http") == 0)
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

// QTest runs the private slots in the order declared and pairs each test with the slot of the same
// name plus _data, which supplies its rows.
class HttpClientTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void getUsesBaseAddressAndHeaders_data();
    void getUsesBaseAddressAndHeaders();
    void postFieldsArriveInOrder_data();
    void postFieldsArriveInOrder();
    void postJson_data();
    void postJson();
    void deleteResource();
    void answersDeliverStatusAndBody_data();
    void answersDeliverStatusAndBody();
    void transportFailures_data();
    void transportFailures();
    void timeLimits_data();
    void timeLimits();
    void sendLimit_data();
    void sendLimit();
    void cancelledCallsStaySilent_data();
    void cancelledCallsStaySilent();
    void logHidesQueryHeadersAndBody_data();
    void logHidesQueryHeadersAndBody();

private:
    // Absolute address on the test server, for clients that have no base address. The port is
    // known only at run time, so data rows cannot contain it.
    QString serverUrl(const QString &path) const { return m_server->url(path).toString(); }

    std::unique_ptr<TestHttpServer> m_server;
};

// Runs once before the first test; the other slots use m_server without a null check.
void HttpClientTest::initTestCase()
{
    m_server = std::make_unique<TestHttpServer>();
}

// Runs before each data row, not just before each test function. Without it, requests().first()
// would return a request from an earlier row and requestCount() would keep growing.
void HttpClientTest::init()
{
    m_server->clearRequests();
}

// Rows for joining a path to the base address. The expected query stays percent-encoded: a%20b
// must not arrive as a space.
void HttpClientTest::getUsesBaseAddressAndHeaders_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<QString>("expectedQuery");

    QTest::newRow("relative with query") << "/api/v1/" << "items/list?x=1&y=a%20b" << "/api/v1/items/list" << "x=1&y=a%20b";
    // The path is appended to the base, unlike standard relative URL resolution, which would
    // replace the last segment and give /api/items/list.
    QTest::newRow("base without slash") << "/api/v1" << "items/list" << "/api/v1/items/list" << "";
    // Standard resolution would jump to the server root here and give /items/list; the client has
    // to keep /api/v1 in front.
    QTest::newRow("leading slash stays below base") << "/api/v1/" << "/items/list" << "/api/v1/items/list" << "";
    // {server} is a placeholder that the test replaces with the real scheme, host and port.
    QTest::newRow("absolute ignores base") << "/api/v1/" << "{server}/items/list?k=v" << "/items/list" << "k=v";
}

// Checks address joining together with header merging: headers from the options go out with the
// request, and headers given for a single call are added to them or replace them.
void HttpClientTest::getUsesBaseAddressAndHeaders()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expectedPath);
    QFETCH(QString, expectedQuery);
    m_server->setAnswer(expectedPath, answer(200, "listed", {{"X-Answer", "a, b"}}));

    HttpOptions options;
    options.baseUrl = m_server->url(base);
    // The commas, parentheses and semicolon are deliberate test input: the value has to arrive as
    // one unsplit header.
    const QByteArray agent = "Mozilla/5.0 (X11; Linux x86_64), TandrelTest/1.0";
    options.headers = {{"User-Agent", agent}, {"X-Mode", "default"}, {"X-Device", "box"}};
    HttpClient client(options);
    ResponseCapture capture;
    // chopped(1) drops the final slash of the server address, so "{server}/items/list" does not
    // end up with two slashes. For rows without the placeholder, replace() changes nothing.
    client.get(path.replace(QStringLiteral("{server}"), serverUrl(QStringLiteral("/")).chopped(1)), this,
               capture.callback(), {{"X-Mode", "extra"}, {"X-Extra", "one, two"}});
    QVERIFY(capture.wait());

    const HttpResponse &r = capture.response();
    QCOMPARE(r.status, 200);
    QVERIFY(r.errorText.isEmpty());
    QCOMPARE(r.body, QByteArray("listed"));
    // Stored as X-Answer and asked for as x-answer: the lookup has to ignore case.
    QCOMPARE(r.header("x-answer"), QByteArray("a, b"));

    QCOMPARE(m_server->requestCount(), 1);
    const TestHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path, expectedPath);
    QCOMPARE(request.query, expectedQuery);
    QCOMPARE(request.header("User-Agent"), agent);
    QCOMPARE(request.header("X-Device"), QByteArray("box"));
    QCOMPARE(request.header("X-Extra"), QByteArray("one, two"));
    // Counts X-Mode by hand because header() returns a single value and would hide a duplicate.
    // The call's "extra" must replace the client's "default", not be sent beside it.
    int modeHeaders = 0;
    for (const auto &h : request.headers)
        modeHeaders += h.first.compare("X-Mode", Qt::CaseInsensitive) == 0 ? 1 : 0;
    QCOMPARE(modeHeaders, 1);
    QCOMPARE(request.header("X-Mode"), QByteArray("extra"));
}

void HttpClientTest::postFieldsArriveInOrder_data()
{
    QTest::addColumn<bool>("multipart");
    QTest::addColumn<Fields>("fields");

    const Fields plain = {{"user", "alice"}, {"pin", "1234"}};
    // Reserved characters, a percent sign, an empty value, non-ASCII text and a second "q". A
    // client that kept fields in a map would lose the order or one of the two "q" entries.
    const Fields special = {{"q", "a+b=c&d"}, {"text", "two words, 100%"}, {"empty", ""},
                            {"name", QStringLiteral("Zo\u00eb \u4e2d\u6587")}, {"q", "again"}};
    QTest::newRow("form plain") << false << plain;
    QTest::newRow("form special characters") << false << special;
    QTest::newRow("multipart plain") << true << plain;
    QTest::newRow("multipart special characters") << true << special;
    // The quotes have to be escaped inside the part's header, and the CRLF in the value must not
    // be taken for the end of the part.
    QTest::newRow("multipart quoted name and lines")
        << true << Fields{{"say \"hi\"", "line1\r\nline2"}, {"z", "last"}};
}

// Sends the same kind of field list either as a form or as multipart, decodes the recorded body
// with BodyDecoding and compares it with the input, so order and duplicates count as well as
// values.
void HttpClientTest::postFieldsArriveInOrder()
{
    QFETCH(bool, multipart);
    QFETCH(Fields, fields);
    m_server->setAnswer(QStringLiteral("/submit"), answer(201, "made"));

    HttpClient client(HttpOptions{m_server->url(QStringLiteral("/")), {}, {}, 0, 0, 0});
    ResponseCapture capture;
    if (multipart)
        client.postMultipart(QStringLiteral("submit"), fields, this, capture.callback());
    else
        client.postForm(QStringLiteral("submit"), fields, this, capture.callback());
    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, 201);
    QVERIFY(capture.response().isSuccess());

    const TestHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    const QByteArray contentType = request.header("Content-Type");
    if (multipart) {
        bool ok = false;
        // The decoder needs the Content-Type header as well as the body, because the boundary
        // between parts is named only there.
        QCOMPARE(BodyDecoding::multipart(contentType, request.body, &ok), fields);
        QVERIFY(ok);
    } else {
        // An exact comparison: an added charset parameter would fail the test.
        QCOMPARE(contentType, QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(BodyDecoding::form(request.body), fields);
    }
}

// An empty contentType option must fall back to application/json; a configured one must be sent
// unchanged, parameters included.
void HttpClientTest::postJson_data()
{
    QTest::addColumn<QByteArray>("contentTypeOption");
    QTest::addColumn<QByteArray>("expectedContentType");

    QTest::newRow("default type") << QByteArray() << QByteArray("application/json");
    QTest::newRow("configured type") << QByteArray("application/json; charset=utf-8")
                                     << QByteArray("application/json; charset=utf-8");
}

void HttpClientTest::postJson()
{
    QFETCH(QByteArray, contentTypeOption);
    QFETCH(QByteArray, expectedContentType);
    m_server->setAnswer(QStringLiteral("/json"), answer(200, R"({"ok":true,"n":3})"));

    HttpOptions options;
    options.baseUrl = m_server->url(QStringLiteral("/"));
    options.contentType = contentTypeOption;
    HttpClient client(options);
    const QByteArray json = QStringLiteral(R"({"name":"Zo\u00eb","list":[1,2]})").toUtf8();
    ResponseCapture capture;
    client.postJson(QStringLiteral("json"), json, this, capture.callback());
    QVERIFY(capture.wait());

    bool ok = false;
    const QJsonDocument answerJson = capture.response().json(&ok);
    QVERIFY(ok);
    QCOMPARE(answerJson.object().value(QStringLiteral("n")).toInt(), 3);
    const TestHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.body, json);
    QCOMPARE(request.header("Content-Type"), expectedContentType);
}

// A 204 has no body, yet it must still reach the callback and count as success.
void HttpClientTest::deleteResource()
{
    m_server->setAnswer(QStringLiteral("/items/7"), answer(204));
    HttpClient client(HttpOptions{m_server->url(QStringLiteral("/")), {{"X-Token", "t"}}, {}, 0, 0, 0});
    ResponseCapture capture;
    client.deleteResource(QStringLiteral("items/7"), this, capture.callback());
    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, 204);
    QVERIFY(capture.response().isSuccess());

    const TestHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("DELETE"));
    QCOMPARE(request.path, QStringLiteral("/items/7"));
    QCOMPARE(request.header("X-Token"), QByteArray("t"));
}

namespace {
// Builds 3 MiB + 7 bytes that are the same on each call, so the data row and the server's answer
// match without sharing a buffer. i * 7 alone would repeat after 256 bytes; adding i / 251 shifts
// the pattern, so byte 0 is 0 while byte 256 is (1792 + 1) % 256 = 1. Data that is lost, doubled
// or moved by 64 KiB therefore shows up as different bytes.
QByteArray largeBody()
{
    QByteArray body(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char((i * 7 + i / 251) % 256);
    return body;
}
} // namespace

void HttpClientTest::answersDeliverStatusAndBody_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");

    // No answer is registered for this path, so this row relies on the server's own 404 reply.
    QTest::newRow("unknown path") << "/nowhere" << 404 << QByteArray("Not found") << false;
    QTest::newRow("no content") << "/status/204" << 204 << QByteArray() << true;
    QTest::newRow("unauthorized") << "/status/401" << 401 << QByteArray("who?") << false;
    QTest::newRow("server error") << "/status/500" << 500 << QByteArray("boom") << false;
    QTest::newRow("bad request") << "/status/400" << 400 << QByteArray("bad") << false;
    // The caller sees only the final answer: the 302 from /moved must not show up as the status.
    QTest::newRow("redirect followed") << "/moved" << 200 << QByteArray("arrived") << true;
    // Bodies of megabytes arrive in many pieces; every byte lands once and in order.
    QTest::newRow("large body") << "/large" << 200 << largeBody() << true;
    // Here the client cannot learn the size in advance and has to collect the body until the
    // answer ends.
    QTest::newRow("large body without length") << "/large-unsized" << 200 << largeBody() << true;
}

// Registers the answers for all rows each time and lets the row's path pick one. An HTTP error
// status is still a complete answer: 401 or 500 must arrive with its body and an empty errorText,
// and only isSuccess() tells it apart from a 200.
void HttpClientTest::answersDeliverStatusAndBody()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    m_server->setAnswer(QStringLiteral("/status/204"), answer(204));
    m_server->setAnswer(QStringLiteral("/status/401"), answer(401, "who?", {{"WWW-Authenticate", "Bearer"}}));
    m_server->setAnswer(QStringLiteral("/status/500"), answer(500, "boom"));
    m_server->setAnswer(QStringLiteral("/status/400"), answer(400, "bad"));
    m_server->setAnswer(QStringLiteral("/moved"), answer(302, {}, {{"Location", "/arrived"}}));
    m_server->setAnswer(QStringLiteral("/arrived"), answer(200, "arrived"));
    m_server->setAnswer(QStringLiteral("/large"), answer(200, largeBody()));
    TestHttpServer::Answer unsized = answer(200, largeBody());
    // Set on a copy of the answer, so /large keeps its length header.
    unsized.omitContentLength = true;
    m_server->setAnswer(QStringLiteral("/large-unsized"), unsized);

    HttpClient client;
    ResponseCapture capture;
    client.get(serverUrl(path), this, capture.callback());
    QVERIFY(capture.wait());
    const HttpResponse &r = capture.response();
    QCOMPARE(r.status, status);
    QCOMPARE(r.body, body);
    QVERIFY2(r.errorText.isEmpty(), qPrintable(r.errorText));
    QCOMPARE(r.isSuccess(), success);
}

void HttpClientTest::transportFailures_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("connection refused") << true;
    QTest::newRow("connection dropped") << false;
}

// When no HTTP answer arrives, the callback must still run, with status 0 and an error text.
// timedOut has to stay false, which separates these failures from the ones in timeLimits().
void HttpClientTest::transportFailures()
{
    QFETCH(bool, refused);
    QString url;
    if (refused) {
        // Port 0 lets the system pick a free port. The listener is closed at the end of this
        // block, so the address names a port that was just released and the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        url = QStringLiteral("http://127.0.0.1:%1/x").arg(closed.serverPort());
    } else {
        Answer drop;
        drop.dropConnection = true;
        m_server->setAnswer(QStringLiteral("/drop"), drop);
        url = serverUrl(QStringLiteral("/drop"));
    }
    HttpClient client;
    ResponseCapture capture;
    client.get(url, this, capture.callback());
    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, 0);
    QVERIFY(!capture.response().errorText.isEmpty());
    QVERIFY(!capture.response().isSuccess());
    QVERIFY(!capture.response().timedOut);
}

// The first three columns are the client's limits in milliseconds, the next three shape the
// server's answer: delay, body size and rate. A limit of 0 is off, and a rate of 0 means the body
// is not slowed down.
void HttpClientTest::timeLimits_data()
{
    QTest::addColumn<int>("connectMs");
    QTest::addColumn<int>("receiveMs");
    QTest::addColumn<int>("answerMs");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("receive limit, held answer") << 0 << 200 << 0 << 2000 << 10 << 0 << false;
    // At 2 bytes per second a byte takes 500 ms on average, longer than the 300 ms of silence
    // allowed.
    QTest::newRow("receive limit, stalling body") << 0 << 300 << 0 << 0 << 10 << 2 << false;
    QTest::newRow("answer limit, held answer") << 0 << 0 << 400 << 2000 << 10 << 0 << false;
    // Data keeps coming, so only a limit on the whole answer ends it.
    QTest::newRow("answer limit, trickling body") << 0 << 1000 << 800 << 0 << 3000 << 2000 << false;
    // A connection made at once: a server slow to answer is bounded by the other limits only.
    QTest::newRow("connect limit, held answer") << 200 << 0 << 0 << 1000 << 10 << 0 << true;
    // The answer is held for 1000 ms, past the connect limit of 200 but within the answer limit of
    // 3000, so the call must succeed.
    QTest::newRow("connect and answer limits, held answer") << 200 << 0 << 3000 << 1000 << 10 << 0 << true;
    // Generous limits must not fire while headers and data keep coming.
    QTest::newRow("connect limit, slow body") << 1000 << 0 << 0 << 0 << 3000 << 2000 << true;
    // 3000 bytes at 2000 per second take about 1.5 s, more than the limit of 1000 ms. The row
    // passes only if the limit measures the gap between pieces of data and not the whole transfer.
    QTest::newRow("receive limit, steady body") << 0 << 1000 << 0 << 0 << 3000 << 2000 << true;
    QTest::newRow("answer limit, steady body") << 0 << 0 << 5000 << 0 << 3000 << 2000 << true;
}

// Runs one combination of limits and server speed. A row that should fail must be ended by the
// client itself, well before the 15 s default of wait().
void HttpClientTest::timeLimits()
{
    QFETCH(int, connectMs);
    QFETCH(int, receiveMs);
    QFETCH(int, answerMs);
    QFETCH(int, delayMs);
    QFETCH(int, bodyBytes);
    QFETCH(int, bytesPerSecond);
    QFETCH(bool, succeeds);
    Answer slow = answer(200, QByteArray(bodyBytes, 'x'));
    slow.delayMs = delayMs;
    slow.bytesPerSecond = bytesPerSecond;
    // The row's name is part of the path, so each row has its own answer on the shared server.
    const QString path = QStringLiteral("/slow/%1").arg(QTest::currentDataTag());
    m_server->setAnswer(path, slow);

    HttpOptions options;
    options.connectTimeoutMs = connectMs;
    options.receiveTimeoutMs = receiveMs;
    options.answerTimeoutMs = answerMs;
    HttpClient client(options);
    ResponseCapture capture;
    client.get(serverUrl(path), this, capture.callback());
    QVERIFY(capture.wait());
    const HttpResponse &r = capture.response();
    if (succeeds) {
        QVERIFY2(r.isSuccess(), qPrintable(r.errorText));
        QCOMPARE(r.body.size(), bodyBytes);
        QVERIFY(!r.timedOut);
    } else {
        // In the stalling and trickling rows the server does send a 200 and part of the body. A
        // timed-out call must still report status 0 and no partial data.
        QCOMPARE(r.status, 0);
        QVERIFY(!r.errorText.isEmpty());
        QVERIFY(r.body.isEmpty());
        QVERIFY(r.timedOut); // told by what happened, whatever the language of the text
    }
}

void HttpClientTest::sendLimit_data()
{
    QTest::addColumn<bool>("peerReads");
    QTest::newRow("upload stalls") << false;
    QTest::newRow("upload flows") << true;
}

// Covers the send limit from both sides: it must end an upload that nobody reads and leave alone
// one that keeps moving.
void HttpClientTest::sendLimit()
{
    QFETCH(bool, peerReads);
    m_server->setAnswer(QStringLiteral("/upload"), answer(200, "stored"));
    // A listener that never accepts: the kernel takes the connection, nobody reads, and the
    // upload stalls once the socket buffers are full.
    QTcpServer deaf;
    QVERIFY(deaf.listen(QHostAddress::LocalHost, 0));
    deaf.pauseAccepting();
    const QString url = peerReads ? serverUrl(QStringLiteral("/upload"))
                                  : QStringLiteral("http://127.0.0.1:%1/upload").arg(deaf.serverPort());

    HttpOptions options;
    options.sendTimeoutMs = 1000;
    HttpClient client(options);
    ResponseCapture capture;
    // A valid JSON string of 16 MiB plus two quotes, 16777218 bytes. It has to be larger than what
    // the socket buffers can absorb, or the upload would not stall in the deaf row.
    const QByteArray json = '"' + QByteArray(16 * 1024 * 1024, 'u') + '"';
    client.postJson(url, json, this, capture.callback());
    // Allows a minute instead of the default 15 s, since the flowing row has to move the full 16
    // MiB through this thread's event loop.
    QVERIFY(capture.wait(60000));
    if (peerReads) {
        QVERIFY2(capture.response().isSuccess(), qPrintable(capture.response().errorText));
        QCOMPARE(m_server->requests().first().body.size(), json.size());
    } else {
        QCOMPARE(capture.response().status, 0);
        QVERIFY(!capture.response().errorText.isEmpty());
        QVERIFY(capture.response().timedOut);
    }
}

void HttpClientTest::cancelledCallsStaySilent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("download");

    QTest::newRow("context destroyed, get") << "context" << false;
    QTest::newRow("context destroyed, download") << "context" << true;
    QTest::newRow("abortAll, get") << "abortAll" << false;
    QTest::newRow("abortAll, download") << "abortAll" << true;
    QTest::newRow("client destroyed, get") << "client" << false;
}

// Starts a call, cancels it in one of three ways and proves that its callback does not run.
// Silence cannot be waited for directly, so a second, slower request acts as a witness: by the
// time it is answered, /soon would have been answered too.
void HttpClientTest::cancelledCallsStaySilent()
{
    QFETCH(QString, how);
    QFETCH(bool, download);
    m_server->setAnswer(QStringLiteral("/soon"), answer(200, "soon"));
    Answer later = answer(200, "later");
    later.delayMs = 400; // answered after /soon would have been, had it not been cancelled
    m_server->setAnswer(QStringLiteral("/later"), later);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("cancelled.bin"));
    auto client = std::make_unique<HttpClient>();
    auto context = std::make_unique<QObject>();
    ResponseCapture cancelled;
    if (download)
        client->download(serverUrl(QStringLiteral("/soon")), target, {}, context.get(), {}, cancelled.callback());
    else
        client->get(serverUrl(QStringLiteral("/soon")), context.get(), cancelled.callback());

    // The call is cancelled before this test runs an event loop, so it is still pending whichever
    // way is used.
    if (how == QLatin1String("context"))
        context.reset();
    else if (how == QLatin1String("abortAll"))
        client->abortAll();
    else
        client.reset();

    // A client of its own, because the first one may be gone, and `this` as context, because the
    // other context may be gone. Waiting for it runs the event loop in which a stray callback
    // would show up.
    HttpClient other;
    ResponseCapture witness;
    other.get(serverUrl(QStringLiteral("/later")), this, witness.callback());
    QVERIFY(witness.wait());
    QVERIFY(witness.response().isSuccess());
    QCOMPARE(cancelled.count(), 0);
    // A cancelled download must leave no file under its target name. In the get rows nothing
    // writes there, so the check passes trivially.
    QVERIFY(!QFile::exists(target));

    // Null only in the row that destroyed the client. abortAll() and a lost context end the
    // pending call but must not disable the client for later ones.
    if (client) { // still usable afterwards
        ResponseCapture again;
        client->get(serverUrl(QStringLiteral("/soon")), this, again.callback());
        QVERIFY(again.wait());
        QCOMPARE(again.response().body, QByteArray("soon"));
    }
}

// The first row expects the query to be dropped whole, the second expects two path segments to be
// masked while the first segment and the file name stay readable.
void HttpClientTest::logHidesQueryHeadersAndBody_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shownPath");
    QTest::newRow("token in the query") << "private/items?api_key=QUERYSECRET" << "/private/items";
    QTest::newRow("account in the path") << "live/PATHUSER/PATHSECRET/1.ts" << "/live/…/…/1.ts";
}

// Plants a distinct marker in each place a secret can travel (query, path, request header, request
// body, answer body) and checks that the single log line contains none of them.
void HttpClientTest::logHidesQueryHeadersAndBody()
{
    QFETCH(QString, path);
    QFETCH(QString, shownPath);
    m_server->setHandler([](const TestHttpServer::Request &) { return answer(200, "BODYOUT"); });
    g_httpLog.clear();
    g_previousFilter = QLoggingCategory::installFilter(enableHttpDebug);
    g_previousHandler = qInstallMessageHandler(captureHttpLog);
    // A failing QVERIFY returns from the function early, so the hooks are put back by a guard. If
    // they stayed installed, the next row would save captureHttpLog as its own predecessor, and
    // the first message of another category would recurse without end. The guard is declared
    // before the client and so runs after the client is destroyed.
    auto restore = qScopeGuard([] {
        qInstallMessageHandler(g_previousHandler);
        QLoggingCategory::installFilter(g_previousFilter);
    });

    HttpClient client(HttpOptions{m_server->url(QStringLiteral("/")), {{"X-Token", "HEADERSECRET"}}, {}, 0, 0, 0, 0});
    ResponseCapture capture;
    client.postJson(path, R"({"password":"BODYSECRET"})", this, capture.callback());
    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, 200);

    // One request must give exactly one line; extra debug output in this category would fail here
    // before the markers are checked.
    QCOMPARE(g_httpLog.size(), 1);
    const QString line = g_httpLog.first();
    // The line still has to be useful: method, masked path and status must be readable in it.
    QVERIFY2(line.contains(QLatin1String("POST")) && line.contains(shownPath) && line.contains(QLatin1String("200")),
             qPrintable(line));
    // api_key is the name of the parameter, not its value, so hiding just the value would not be
    // enough.
    for (const char *secret : {"QUERYSECRET", "HEADERSECRET", "BODYSECRET", "BODYOUT", "api_key", "PATHUSER", "PATHSECRET"})
        QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
}

// Runs on a QCoreApplication, which gives the event loop that wait() needs without requiring a
// display.
QTEST_GUILESS_MAIN(HttpClientTest)
#include "HttpClientTest.moc"
