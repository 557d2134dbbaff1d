#include "ResponseCapture.h"
#include "TestHttpServer.h"
#include "platform/http/FailureText.h"
#include "platform/http/HttpClient.h"

#include <QTcpServer>
#include <QTest>

using Answer = TestHttpServer::Answer;
using Wanted = FailureText::Wanted;
Q_DECLARE_METATYPE(FailureText::Wanted)

namespace {

QString refusedUrl()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(port);
}

} // namespace

// Real failures from a real server, through the client's own limits, to the user's words.
class FailureTextTest : public QObject
{
    Q_OBJECT

private slots:
    void failureSaysWhatHappened_data()
    {
        QTest::addColumn<int>("status"); // 0: see "where"
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("where"); // "server", "refused", "silent", "unknown host", "dropped"
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<Wanted>("wanted");
        QTest::addColumn<QString>("text");
        const QByteArray list = "A,http://x/a\n";
        QTest::newRow("404 list") << 404 << list << "server" << true << Wanted::ChannelList
                                  << "The server answered 404: no list at this address";
        QTest::newRow("404 guide") << 404 << QByteArray() << "server" << true << Wanted::Guide
                                   << "The server answered 404: no programme guide at this address";
        QTest::newRow("404 media server") << 404 << QByteArray() << "server" << true << Wanted::ServerPage
                                          << "The server answered 404: nothing at this address; check the server's address";
        QTest::newRow("410") << 410 << QByteArray() << "server" << true << Wanted::ChannelList
                             << "The server answered 410: no list at this address";
        QTest::newRow("204") << 204 << QByteArray() << "server" << true << Wanted::ChannelList
                             << "The server answered 204: no list at this address";
        QTest::newRow("500") << 500 << QByteArray("oops") << "server" << true << Wanted::ChannelList
                             << "The server answered 500: it has a fault of its own; try again later";
        QTest::newRow("503 media server") << 503 << QByteArray() << "server" << true << Wanted::ServerPage
                                          << "The server answered 503: it has a fault of its own; try again later";
        QTest::newRow("401") << 401 << QByteArray() << "server" << true << Wanted::ServerPage
                             << "The server answered 401: it refuses access; check the address and the sign-in";
        QTest::newRow("403") << 403 << QByteArray() << "server" << true << Wanted::ChannelList
                             << "The server answered 403: it refuses access; check the address and the sign-in";
        QTest::newRow("418") << 418 << QByteArray() << "server" << true << Wanted::Guide
                             << "The server answered 418: check the address";
        QTest::newRow("refused port") << 0 << QByteArray() << "refused" << true << Wanted::ChannelList
                                      << "No connection: the server refused it; check the address's port and that the server runs";
        QTest::newRow("unknown host") << 0 << QByteArray() << "unknown host" << true << Wanted::Guide
                                      << "No connection: the server's name was not found; check the address and the network";
        QTest::newRow("connection dropped") << 0 << QByteArray() << "dropped" << true << Wanted::ServerPage
                                            << "No connection to the server; check the address and the network";
        QTest::newRow("time-out") << 0 << QByteArray() << "silent" << true << Wanted::ServerPage
                                  << "The server took too long to answer; try again later";
        QTest::newRow("oversize, length told") << 200 << QByteArray(4096, 'x') << "server" << true << Wanted::ChannelList
                                               << "The answer is too large to be read";
        QTest::newRow("oversize, no length") << 200 << QByteArray(4096, 'x') << "server" << false << Wanted::ChannelList
                                             << "The answer is too large to be read";
    }
    void failureSaysWhatHappened()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, where);
        QFETCH(bool, withLength);
        QFETCH(Wanted, wanted);
        QFETCH(QString, text);
        TestHttpServer server;
        Answer answer;
        answer.status = status ? status : 200;
        answer.body = body;
        answer.omitContentLength = !withLength;
        answer.dropConnection = where == QLatin1String("dropped");
        answer.delayMs = where == QLatin1String("silent") ? 3000 : 0;
        server.setAnswer(QStringLiteral("/list.m3u"), answer);
        QString url = server.url(QStringLiteral("/list.m3u")).toString();
        if (where == QLatin1String("refused"))
            url = refusedUrl();
        else if (where == QLatin1String("unknown host"))
            url = QStringLiteral("http://tandrel-test.invalid/list.m3u");

        HttpClient client;
        client.options().connectTimeoutMs = 10000;
        client.options().receiveTimeoutMs = where == QLatin1String("silent") ? 300 : 10000;
        client.options().maxBodyBytes = 1024;
        ResponseCapture capture;
        client.get(url, nullptr, capture.callback());
        QVERIFY(capture.wait(20000));
        const HttpResponse &response = capture.response();
        QVERIFY(!response.isSuccess() || response.body.isEmpty());
        QCOMPARE(FailureText::of(response, wanted), text);
    }

    // The limit is on the body alone: one at the limit is whole.
    void bodyAtTheLimitArrives_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("length told") << true;
        QTest::newRow("no length") << false;
    }
    void bodyAtTheLimitArrives()
    {
        QFETCH(bool, withLength);
        TestHttpServer server;
        Answer answer;
        answer.body = QByteArray(1024, 'x');
        answer.omitContentLength = !withLength;
        server.setAnswer(QStringLiteral("/list.m3u"), answer);
        HttpClient client;
        client.options().maxBodyBytes = 1024;
        ResponseCapture capture;
        client.get(server.url(QStringLiteral("/list.m3u")).toString(), nullptr, capture.callback());
        QVERIFY(capture.wait(20000));
        QVERIFY(capture.response().isSuccess());
        QCOMPARE(capture.response().body, answer.body);
        QCOMPARE(capture.response().cause, HttpResponse::Cause::None);
    }

    // A guide goes to a file: a file that cannot be written is this machine's failure, not the network's.
    void downloadNotSavedIsTold()
    {
        TestHttpServer server;
        Answer answer;
        answer.body = "<tv/>";
        server.setAnswer(QStringLiteral("/guide.xml"), answer);
        HttpClient client;
        ResponseCapture capture;
        client.download(server.url(QStringLiteral("/guide.xml")).toString(), QStringLiteral("/proc/tandrel-no-such-folder/guide.part"),
                        {}, nullptr, {}, capture.callback());
        QVERIFY(capture.wait(20000));
        QVERIFY(!capture.response().isSuccess());
        QCOMPARE(FailureText::of(capture.response(), Wanted::Guide),
                 QStringLiteral("The answer could not be saved on this machine; check the free disk space"));
    }

    void webPageIsTold_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("webPage");
        QTest::newRow("doctype") << QByteArray("text/plain") << QByteArray("<!DOCTYPE html>\n<html><body>Sign in</body></html>") << true;
        QTest::newRow("html tag after spaces") << QByteArray() << QByteArray("\n  <HTML lang=en>") << true;
        QTest::newRow("marked UTF-8 page") << QByteArray() << QByteArray("\xEF\xBB\xBF<!doctype html><p>x") << true;
        QTest::newRow("tag labelled as a page") << QByteArray("text/html; charset=utf-8") << QByteArray("<div>portal</div>") << true;
        QTest::newRow("list labelled as a page") << QByteArray("text/html") << QByteArray("#EXTM3U\n#EXTINF:-1,One\nhttp://x/1\n") << false;
        QTest::newRow("text list") << QByteArray("text/plain") << QByteArray("One,http://x/1\n") << false;
    }
    void webPageIsTold()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, webPage);
        TestHttpServer server;
        Answer answer;
        answer.body = body;
        if (!contentType.isEmpty())
            answer.headers.append({"Content-Type", contentType});
        server.setAnswer(QStringLiteral("/list.m3u"), answer);
        HttpClient client;
        ResponseCapture capture;
        client.get(server.url(QStringLiteral("/list.m3u")).toString(), nullptr, capture.callback());
        QVERIFY(capture.wait(20000));
        QVERIFY(capture.response().isSuccess());
        QCOMPARE(FailureText::isWebPage(capture.response()), webPage);
    }
};

QTEST_GUILESS_MAIN(FailureTextTest)
#include "FailureTextTest.moc"
