/*
 * Tests the WebDAV client in three settings: pure decoding and parsing of bytes in memory,
 * scripted answers from a local HTTP server, and real rclone and Apache servers over a temporary
 * tree. The client answers through callbacks, so the read and ping helpers start a request and run
 * the event loop until the answer arrives or 15 seconds pass. Parsed listings are mostly compared
 * as short strings built by describe. Each test sets up its own server and client, so the tests
 * share nothing but constants.
 */
#include "TestHttpServer.h"
#include "WebdavTestServer.h"
#include "WebdavTree.h"

#include "platform/http/HttpClient.h"
#include "platform/webdav/WebdavClient.h"
#include "platform/webdav/WebdavMultistatus.h"

#include <QTcpServer>
#include "platform/webdav/WebdavPaths.h"

#include <QtTest>

#include <limits>

// QTest keeps data columns in QVariants, so the enum has to be a registered metatype for addColumn
// and QFETCH to carry it.
Q_DECLARE_METATYPE(WebdavTestServer::Kind)

namespace {

// The colon in the password matters: Basic credentials are joined as user:password and split at
// the first colon, so everything after "viewer:" has to survive whole.
const QString kUser = QStringLiteral("viewer");
const QString kPassword = QStringLiteral("se:cr@t");

// Builds one response element with a single propstat. Nothing is escaped, so href and props must
// already be valid XML, and the D prefix is bound only once multistatus() wraps the result.
QByteArray response(const QByteArray &href, const QByteArray &props, const QByteArray &status = "HTTP/1.1 200 OK")
{
    return "<D:response><D:href>" + href + "</D:href><D:propstat><D:prop>" + props + "</D:prop><D:status>" + status
        + "</D:status></D:propstat></D:response>";
}

QByteArray multistatus(const QByteArray &responses)
{
    return "<?xml version=\"1.0\"?><D:multistatus xmlns:D=\"DAV:\">" + responses + "</D:multistatus>";
}

// The property that marks an entry as a folder; the entries built without it are expected to come
// out as files with a size.
const QByteArray kFolder = "<D:resourcetype><D:collection/></D:resourcetype>";

// Gives a file as "path size" and a folder as its path alone, for example "/movies/Film #1.mkv 42"
// and "/movies/Sub/". The order of the entries is kept, so comparing the whole list checks the
// order as well.
QStringList describe(const QList<WebdavEntry> &entries)
{
    QStringList out;
    for (const WebdavEntry &entry : entries)
        out.append(entry.path + (entry.isDir ? QString() : QStringLiteral(" %1").arg(entry.size)));
    return out;
}

} // namespace

class WebdavClientTest : public QObject
{
    Q_OBJECT

private:
    // Turns the callback into a blocking call. QTRY_VERIFY returns with no value when it fails,
    // which a function returning a listing can't do, hence the lambda around it.
    WebdavListing read(WebdavClient &client, const QString &path)
    {
        std::optional<WebdavListing> result;
        client.readDir(path, this, [&](const WebdavListing &listing) { result = listing; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 15000); }();
        // Reached without a result only after the timeout has already failed the test; the
        // stand-by listing is marked failed so that the caller's own checks don't take it for an
        // empty folder.
        return result.value_or(WebdavListing{{}, true, QStringLiteral("no answer")});
    }

    // An empty optional means no answer at all, which differs from an answer of false. Callers
    // therefore compare with std::optional<bool>(false), and a timeout can't pass for a refusal.
    std::optional<bool> ping(WebdavClient &client)
    {
        std::optional<bool> result;
        client.ping(this, [&](bool ok) { result = ok; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 15000); }();
        return result;
    }

    // Each limit of 5000 ms is shorter than the 15 seconds the helpers wait, so a stalled step can
    // be reported by the client itself. The address is used both with and without a closing slash.
    static WebdavOptions options(const QString &address, const QString &password)
    {
        return {address, kUser, password, WebdavOptions::utf8Headers(), 5000, 5000, 5000};
    }

private Q_SLOTS:
    void hrefsDecode_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("path");
        // Three escaped bytes, E4 B8 AD, make one character, so the bytes have to be joined before
        // they are read as UTF-8. "%25c" becomes "%c": the percent sign is decoded and the c is
        // ordinary text.
        QTest::newRow("upper-case hex") << "/dav/a%20%23b%25c%E4%B8%AD" << QString::fromUtf8("/dav/a #b%c中");
        QTest::newRow("lower-case hex") << "/dav/%5bx%5d%e4%b8%ad" << QString::fromUtf8("/dav/[x]中");
        QTest::newRow("not encoded") << QString::fromUtf8("/dav/a b [x] 中.mkv") << QString::fromUtf8("/dav/a b [x] 中.mkv");
        // ".m" is not a pair of hex digits, so the percent sign stands for itself and the text
        // passes through unchanged.
        QTest::newRow("lone percent") << "/dav/100%.mkv" << "/dav/100%.mkv";
        // Scheme, host and port are dropped and only the path is kept, with its closing slash.
        QTest::newRow("absolute URL") << "http://h:5005/dav/Sub%20Dir/" << "/dav/Sub Dir/";
    }
    void hrefsDecode()
    {
        QFETCH(QString, href);
        QFETCH(QString, path);
        QCOMPARE(WebdavPaths::decodeHref(href), path);
    }

    void multistatusRules()
    {
        // The folder itself last and spelled without its slash; a second propstat of 404
        // carrying a size that must not count; a response-level failure; no date.
        const QByteArray body = multistatus(
            response("/dav/movies/Film%20%231.mkv",
                     "<D:getcontentlength>42</D:getcontentlength>"
                     "<D:getlastmodified>Tue, 15 Dec 2026 15:48:23 GMT</D:getlastmodified>")
            + "<D:response><D:href>/dav/movies/Sub/</D:href><D:propstat><D:prop>" + kFolder
            + "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat><D:propstat><D:prop>"
              "<D:getcontentlength>99</D:getcontentlength></D:prop><D:status>HTTP/1.1 404 Not Found</D:status>"
              "</D:propstat></D:response>"
            + "<D:response><D:href>/dav/movies/gone.mkv</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>"
            + response("/dav/movies", kFolder));
        // The second argument is the folder's path on the server and the third is what replaces
        // it: "/dav/movies/Film%20%231.mkv" loses "/dav/movies/" and becomes "/movies/Film
        // #1.mkv".
        const WebdavListing listing = WebdavMultistatus::parse(body, "/dav/movies/", "/movies/");
        QVERIFY(!listing.failed);
        // Four responses give two entries: gone.mkv falls out through its own 404, and the
        // folder's own entry is recognised although the slash differs.
        QCOMPARE(describe(listing.entries), (QStringList{"/movies/Film #1.mkv 42", "/movies/Sub/"}));
        QCOMPARE(listing.entries.at(0).name, QStringLiteral("Film #1.mkv"));
        QCOMPARE(listing.entries.at(0).modified, QDateTime(QDate(2026, 12, 15), QTime(15, 48, 23), Qt::UTC));
        // A missing date leaves an invalid QDateTime and does not drop the entry.
        QVERIFY(!listing.entries.at(1).modified.isValid());
        QCOMPARE(listing.entries.at(1).size, 0);
    }

    void multistatusFaults()
    {
        // Another prefix for the DAV namespace reads the same; a body cut short keeps what
        // came before the fault.
        const QByteArray prefixed = "<m:multistatus xmlns:m=\"DAV:\"><m:response><m:href>/a.mkv</m:href>"
                                    "<m:propstat><m:prop><m:getcontentlength>1</m:getcontentlength></m:prop>"
                                    "<m:status>HTTP/1.1 200 OK</m:status></m:propstat></m:response>";
        // With "/" as the folder and an empty replacement, paths come out rooted at "/".
        WebdavListing listing = WebdavMultistatus::parse(prefixed + "</m:multistatus>", "/", "");
        QVERIFY(!listing.failed);
        QCOMPARE(describe(listing.entries), QStringList{"/a.mkv 1"});

        // The text ends inside the second href. The unfinished "/b" must not become an entry,
        // while a.mkv stays, so a listing can be failed and still hold entries.
        listing = WebdavMultistatus::parse(prefixed + "<m:response><m:href>/b", "/", "");
        QVERIFY(listing.failed);
        QCOMPARE(describe(listing.entries), QStringList{"/a.mkv 1"});

        // Well-formed XML with another root element is a failure, not an empty folder.
        QVERIFY(WebdavMultistatus::parse("<html>Not WebDAV</html>", "/", "").failed);
    }

    void contentLengths_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<qint64>("size");
        QTest::newRow("plain") << "42" << qint64(42);
        QTest::newRow("spaced") << " 7 " << qint64(7);
        // 9223372036854775807 is 2^63 - 1, the largest qint64. The next row is one higher and must
        // give 0, not wrap to a negative size.
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(0);
        // Neither 1 nor 1000 is accepted here: the text must be a plain whole number or the size
        // is 0.
        QTest::newRow("not a number") << "1e3" << qint64(0);
    }
    // An unusable length costs only the size: the listing still succeeds and the entry is still
    // there.
    void contentLengths()
    {
        QFETCH(QString, length);
        QFETCH(qint64, size);
        const QByteArray body = "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>/a.mkv</D:href><D:propstat><D:prop>"
                                "<D:getcontentlength>" + length.toUtf8() + "</D:getcontentlength></D:prop>"
                                "<D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>";
        const WebdavListing listing = WebdavMultistatus::parse(body, "/", "");
        QVERIFY(!listing.failed);
        QCOMPARE(listing.entries.size(), 1);
        QCOMPARE(listing.entries.at(0).size, size);
    }

    void realServers_data()
    {
        QTest::addColumn<WebdavTestServer::Kind>("kind");
        QTest::newRow("rclone") << WebdavTestServer::Kind::Rclone;
        QTest::newRow("apache") << WebdavTestServer::Kind::Apache;
    }
    void realServers()
    {
        QFETCH(WebdavTestServer::Kind, kind);
        QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("served"));
        // The tree writer returns the names it put in the root, which are the expected result of
        // the first listing.
        QStringList expected = WebdavTree::write(root);
        QString error;
        auto server = WebdavTestServer::start(kind, root, kUser, kPassword, &error);
        QVERIFY2(server, qPrintable(error));

        WebdavClient client(options(server->address() + QLatin1Char('/'), kPassword));
        QCOMPARE(ping(client), std::optional<bool>(true));

        // The root lists every child once, the folder itself never; names decoded.
        WebdavListing listing = read(client, QString());
        QVERIFY2(!listing.failed, qPrintable(listing.error));
        QStringList names;
        for (const WebdavEntry &entry : listing.entries)
            names.append(entry.name);
        // Servers are free to list children in their own order, so both sides are sorted before
        // they are compared.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        const auto film = std::find_if(listing.entries.cbegin(), listing.entries.cend(),
                                       [](const WebdavEntry &e) { return e.name.endsWith(QLatin1String(".mkv")) && !e.name.startsWith('.'); });
        // The name holds a space, "#", "%", brackets and Chinese characters, so one entry shows
        // that the href was decoded exactly once and in full.
        QCOMPARE(film->path, QString::fromUtf8("/a #b%c [x] 中文.mkv"));
        QCOMPARE(film->size, 11);
        QVERIFY(film->modified.isValid());

        // Two levels down by the paths the listings give, a folder asked for without its
        // slash too.
        listing = read(client, QStringLiteral("/Films #1"));
        QVERIFY(!listing.failed);
        // The two entries are inside.mp4 and the Season [2] folder. If the folder's own entry were
        // not recognised without the slash, there would be three.
        QCOMPARE(describe(listing.entries).size(), 2);
        QVERIFY(describe(listing.entries).contains(QStringLiteral("/Films #1/inside.mp4 4")));
        listing = read(client, QStringLiteral("/Films #1/Season [2]/"));
        QVERIFY(!listing.failed);
        QVERIFY(describe(listing.entries).contains(QStringLiteral("/Films #1/Season [2]/deep?.mkv 6")));
        QVERIFY(describe(listing.entries).contains(QStringLiteral("/Films #1/Season [2]/Extras/")));
        // An empty folder is a success with no entries, which callers must be able to tell from a
        // failure.
        listing = read(client, QStringLiteral("/Empty/"));
        QVERIFY(!listing.failed);
        QVERIFY(listing.entries.isEmpty());

        // A file's address reaches it, "?" and "#" in its name included.
        HttpClient http;
        std::optional<HttpResponse> fetched;
        // Left unescaped, "?" would start a query and "#" a fragment, and the server would see a
        // shorter path. credential() lacks the scheme word, so "Basic " is added here.
        http.get(client.urlOf(QStringLiteral("/Films #1/Season [2]/deep?.mkv")), this,
                 [&](const HttpResponse &r) { fetched = r; },
                 {{"Authorization", "Basic " + client.credential().toLatin1()}});
        QTRY_VERIFY_WITH_TIMEOUT(fetched.has_value(), 10000);
        QCOMPARE(fetched->status, 200);
        QCOMPARE(fetched->body, QByteArray(6, 'x'));

        // Refused credentials: neither ping nor listing succeeds.
        WebdavClient wrong(options(server->address(), QStringLiteral("se:cr@")));
        QCOMPARE(ping(wrong), std::optional<bool>(false));
        listing = read(wrong, QString());
        QVERIFY(listing.failed);
        QVERIFY(listing.entries.isEmpty());
    }

    // A server that moves a folder answers from the new place; the request carries the
    // Depth, the credential and the caller's headers.
    void redirectFollowedAndRequestShape()
    {
        TestHttpServer server;
        const QString moved = server.url("/new/dav/films/").toString();
        // The caller asks for "/films" and the answer is scripted for "/dav/films/": the client
        // puts the base path in front and adds the closing slash.
        server.setAnswer("/dav/films/", {301, {{"Location", moved.toLatin1()}}, {}});
        server.setAnswer("/new/dav/films/", {207, {{"Content-Type", "application/xml"}},
                                             multistatus(response("/new/dav/films/", kFolder)
                                                         + response("/new/dav/films/a.mkv", "<D:getcontentlength>5</D:getcontentlength>"))});
        WebdavClient client(options(server.url("/dav").toString(), kPassword));
        const WebdavListing listing = read(client, QStringLiteral("/films"));
        QVERIFY2(!listing.failed, qPrintable(listing.error));
        // The hrefs start with "/new/dav/films/", yet the entry appears under the folder the
        // caller asked for, so paths from a listing stay usable in later calls.
        QCOMPARE(describe(listing.entries), QStringList{"/films/a.mkv 5"});
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 2);
        // The redirected request is checked like the first one: it must still be a PROPFIND and
        // must not lose its headers.
        for (const auto &request : requests) {
            QCOMPARE(request.method, QByteArray("PROPFIND"));
            QCOMPARE(request.header("Depth"), QByteArray("1"));
            QCOMPARE(request.header("accept-charset"), QByteArray("utf-8"));
            QCOMPARE(request.header("Authorization"), "Basic " + QByteArray("viewer:se:cr@t").toBase64());
        }
    }

    void unreachableServer()
    {
        QTcpServer silent; // accepts and never answers: the time limit ends the wait
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        WebdavOptions quick = options(QStringLiteral("http://127.0.0.1:%1/dav").arg(silent.serverPort()), kPassword);
        // The system completes the connection for a listening socket, so it is the wait for an
        // answer that runs out, after 300 ms.
        quick.connectTimeoutMs = quick.receiveTimeoutMs = 300;
        WebdavClient client(quick);
        QCOMPARE(ping(client), std::optional<bool>(false));
        QVERIFY(read(client, QStringLiteral("/x")).failed);
    }
};

// No window is needed, only an event loop, so the tests run without a display.
QTEST_GUILESS_MAIN(WebdavClientTest)
#include "WebdavClientTest.moc"
