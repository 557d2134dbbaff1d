/*
 * Takes QuickConnect through its states against a test server: check finds out whether codes are
 * offered, start fetches a code and polls until it is approved, and cancel or a refusal ends the
 * polling. Tests that talk to a server build their own, declared before the client so that it
 * outlives it. What was asked, and what was no longer asked, is proved by counting the recorded
 * requests by path and method. The log test hooks into Qt's process-wide logging and keeps its
 * state in file globals, because the hooks are plain functions.
 */
#include "MediaServerFixture.h"

#include "media_server/MediaServerClient.h"
#include "media_server/QuickConnect.h"
#include "media_server/ServerDialect.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Filled by keepMessage, one entry per message, with the category in front of the text.
QStringList g_log;

// The filter that was active before the log test, called by allOfTandrel and put back at the end.
QLoggingCategory::CategoryFilter g_filter = nullptr;

// Whatever the environment's rules say, every line of the program's own categories is kept.
void allOfTandrel(QLoggingCategory *category)
{
    // Null during the first pass: installFilter runs the new filter over the existing categories
    // before it returns the old one. Calling the old filter first lets the line below overrule it.
    if (g_filter)
        g_filter(category);
    if (QByteArray(category->categoryName()).startsWith("tandrel."))
        category->setEnabled(QtDebugMsg, true);
}

// While installed it replaces the normal output, so messages are collected and not printed.
void keepMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    g_log.append(QString::fromLatin1(context.category) + QLatin1Char(' ') + message);
}

} // namespace

// Signing in by a code approved elsewhere, against the media-server test server.
class QuickConnectTest : public QObject
{
    Q_OBJECT

    static ServerSignIn::Account account(const MediaServerFixture &server)
    {
        // "dev-7" and "Den" come back in the finished record. The user's name and the token are
        // not given here; signsInOnceApproved expects them from the server.
        return {"Jellyfin", "Den", server.address(), {}, {}, "dev-7", "2.0.1"};
    }
    static void checkAvailable(QuickConnect &connect, const MediaServerFixture &server)
    {
        // Polling every 30 ms lets a test see several polls well within the default wait of 5 s.
        connect.setPollMs(30);
        connect.check(account(server));
        QTRY_COMPARE(connect.state(), QuickConnect::State::Available);
    }
    static int requestsTo(MediaServerFixture &server, const QString &path, const QByteArray &method)
    {
        int count = 0;
        // A match adds 1 and anything else 0. The path must be equal as a whole, so one with an
        // /emby prefix would not count.
        for (const TestHttpServer::Request &request : server.server().requests())
            count += request.path == path && request.method == method;
        return count;
    }

private Q_SLOTS:
    void init() { ServerDialect::forgetAll(); }

    // The request is started in the form the server's version takes, the code shown is the
    // server's, and once it is approved the secret gives the account's record.
    void signsInOnceApproved_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("10.8 starts by GET") << "10.8.13" << QByteArray("GET");
        QTest::newRow("10.9 by POST") << "10.9.11" << QByteArray("POST");
        // Compared as text, "10.11" would sort before "10.9"; this row needs the parts compared as
        // numbers.
        QTest::newRow("10.11 by POST") << "10.11.0" << QByteArray("POST");
    }
    void signsInOnceApproved()
    {
        QFETCH(QString, version);
        QFETCH(QByteArray, method);
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        server.enableQuickConnect(version);
        QuickConnect connect;
        checkAvailable(connect, server);
        // Created before start, so no signal can be missed.
        QSignalSpy signedIn(&connect, &QuickConnect::signedIn);
        connect.start();
        QTRY_VERIFY(!connect.code().isEmpty());
        QCOMPARE(connect.code(), server.quickConnectCode());
        QCOMPARE(connect.code().size(), 6);
        QCOMPARE(requestsTo(server, "/QuickConnect/Initiate", method), 1);
        // The other method must not be tried at all, not even as a second attempt.
        QCOMPARE(requestsTo(server, "/QuickConnect/Initiate", method == "GET" ? "POST" : "GET"), 0);
        // Asked again and again while nobody approves.
        QTRY_VERIFY(requestsTo(server, "/QuickConnect/Connect", "GET") >= 3);
        // Three polls without approval leave the sign-in waiting, with no signal sent.
        QCOMPARE(signedIn.size(), 0);
        QCOMPARE(connect.state(), QuickConnect::State::Waiting);

        QVERIFY(server.approveQuickConnect(connect.code()));
        QTRY_COMPARE(signedIn.size(), 1);
        const NetworkFolder record = signedIn.at(0).at(0).value<NetworkFolder>();
        QCOMPARE(record.token, server.currentToken());
        QCOMPARE(record.userID, QString(MediaServerFixture::userId));
        QCOMPARE(record.userName, QString("viewer"));
        QCOMPARE(record.networkAddress, server.address());
        QCOMPARE(record.protocol, QString("Jellyfin"));
        QCOMPARE(record.name, QString("Den"));
        // The device id of the account must be the one in the record's authorization.
        QVERIFY(record.auth->contains("DeviceId=\"dev-7\""));
        // The code disappears once it has served its purpose.
        QCOMPARE(connect.code(), QString());

        // The record serves the next request: the server takes its identity.
        MediaServerClient client(record);
        // Stays 0 until the answer comes. The callback writes to this local, so the wait below
        // keeps it in scope.
        int status = 0;
        client.get(QStringLiteral("/emby/Users/%1/Views").arg(MediaServerFixture::userId), this,
                   [&status](const HttpResponse &response) { status = response.status; });
        QTRY_COMPARE(status, 200);
    }

    // A code the server no longer knows, or one past its lifetime, is replaced by a new one,
    // and the new one signs in.
    void renewsExpiredCodes_data()
    {
        QTest::addColumn<bool>("serverForgets");
        QTest::newRow("server forgot the secret") << true;
        QTest::newRow("lifetime over") << false;
    }
    void renewsExpiredCodes()
    {
        QFETCH(bool, serverForgets);
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        server.enableQuickConnect();
        QuickConnect connect;
        checkAvailable(connect, server);
        // Set before start, so it applies to the first code. The other row keeps the default
        // lifetime, which leaves the server's forgetting as the cause of the renewal.
        if (!serverForgets)
            connect.setCodeLifetimeMs(300);
        QSignalSpy signedIn(&connect, &QuickConnect::signedIn);
        connect.start();
        QTRY_VERIFY(!connect.code().isEmpty());
        // Kept as a copy, because code() changes with the renewal.
        const QString first = connect.code();
        if (serverForgets)
            server.expireQuickConnect();
        // Both conditions are needed: an empty code also differs from the first one.
        QTRY_VERIFY(!connect.code().isEmpty() && connect.code() != first);
        QCOMPARE(connect.code(), server.quickConnectCode());
        // In the lifetime row the new code lasts 300 ms as well; polls every 30 ms leave room for
        // the approval to be noticed in time.
        QVERIFY(server.approveQuickConnect(connect.code()));
        QTRY_COMPARE(signedIn.size(), 1);
    }

    void tellsWhetherCodesAreOffered_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("switched off") << false;
    }
    void tellsWhetherCodesAreOffered()
    {
        QFETCH(bool, enabled);
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        if (enabled)
            server.enableQuickConnect();
        QuickConnect connect;
        connect.check(account(server));
        // Checking is set within check itself; the answer needs the event loop, which has not run
        // yet.
        QCOMPARE(connect.state(), QuickConnect::State::Checking);
        QTRY_VERIFY(connect.state() != QuickConnect::State::Checking);
        QCOMPARE(connect.state(), enabled ? QuickConnect::State::Available : QuickConnect::State::Unavailable);
        // Where codes are not offered, start changes nothing and the state stays Unavailable.
        connect.start();
        if (!enabled)
            QCOMPARE(connect.state(), QuickConnect::State::Unavailable);
    }

    // After cancel nothing more is asked and a late approval signs nobody in.
    void cancelStopsAsking()
    {
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        server.enableQuickConnect();
        QuickConnect connect;
        checkAvailable(connect, server);
        QSignalSpy signedIn(&connect, &QuickConnect::signedIn);
        connect.start();
        // One poll proves that a code was issued and that asking has begun.
        QTRY_VERIFY(requestsTo(server, "/QuickConnect/Connect", "GET") >= 1);
        // Saved first, because cancel empties it and the late approval needs it.
        const QString code = connect.code();
        connect.cancel();
        QCOMPARE(connect.code(), QString());
        // Cancelling goes back to Available, not to Failed, and needs no new check.
        QCOMPARE(connect.state(), QuickConnect::State::Available);
        const int asked = requestsTo(server, "/QuickConnect/Connect", "GET");
        server.approveQuickConnect(code);
        // Ten polling intervals, enough for a timer still running to show itself.
        QTest::qWait(300);
        QCOMPARE(requestsTo(server, "/QuickConnect/Connect", "GET"), asked);
        QCOMPARE(signedIn.size(), 0);
    }

    // Switched off while the code is shown: the sign-in stops and says why, instead of
    // asking on for ever.
    void switchedOffWhileWaiting()
    {
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        server.enableQuickConnect();
        QuickConnect connect;
        checkAvailable(connect, server);
        connect.start();
        QTRY_VERIFY(!connect.code().isEmpty());
        server.disableQuickConnect();
        // Failed ends the attempt, unlike a forgotten secret, which renewsExpiredCodes answers
        // with a new code.
        QTRY_COMPARE(connect.state(), QuickConnect::State::Failed);
        QCOMPARE(connect.failure(), QString("This server does not take sign-in codes"));
        QCOMPARE(connect.code(), QString());
        // Counted after the failure; the 200 ms that follow cover more than six polling intervals.
        const int asked = requestsTo(server, "/QuickConnect/Connect", "GET");
        QTest::qWait(200);
        QCOMPARE(requestsTo(server, "/QuickConnect/Connect", "GET"), asked);
    }

    // Every request is logged, the secret and the token never.
    void keepsSecretsOutOfTheLog()
    {
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        server.enableQuickConnect();
        g_log.clear();
        g_filter = QLoggingCategory::installFilter(allOfTandrel);
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        {
            // The inner scope destroys the client while messages are still collected, so anything
            // it logs on its way out is examined too.
            QuickConnect connect;
            checkAvailable(connect, server);
            QSignalSpy signedIn(&connect, &QuickConnect::signedIn);
            connect.start();
            QTRY_VERIFY(requestsTo(server, "/QuickConnect/Connect", "GET") >= 1);
            server.approveQuickConnect(connect.code());
            QTRY_COMPARE(signedIn.size(), 1);
        }
        // Restored before the checks, so that a failing one is reported through the usual output.
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(g_filter);
        const QString log = g_log.join(QLatin1Char('\n'));
        // The two paths must be present. Otherwise an empty log would pass the checks for absence
        // below.
        QVERIFY2(log.contains("/QuickConnect/Connect"), qPrintable(log));
        QVERIFY2(log.contains("/Users/AuthenticateWithQuickConnect"), qPrintable(log));
        QVERIFY2(!log.contains("s3cr3t"), qPrintable(log));
        QVERIFY2(!log.contains(server.currentToken()), qPrintable(log));
    }

    void versionForm_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("byGet");
        QTest::newRow("10.8.13") << "10.8.13" << true;
        QTest::newRow("10.8.0") << "10.8.0" << true;
        QTest::newRow("10.9.0") << "10.9.0" << false;
        QTest::newRow("10.10.7") << "10.10.7" << false;
        // With no version known, POST is used, as for 10.9 and later.
        QTest::newRow("unknown") << "" << false;
    }
    void versionForm()
    {
        QFETCH(QString, version);
        QFETCH(bool, byGet);
        // A static function, so no server or event loop is involved.
        QCOMPARE(QuickConnect::startsByGet(version), byGet);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(QuickConnectTest)
#include "QuickConnectTest.moc"
