/*
 * Checks how a client and the sign-in settle on paths with or without the "/emby" prefix. A form
 * once found lives in two places: ServerDialect holds it by address for the running process, and
 * the `dialect` field of a NetworkFolder record carries it to the next start. A later start is
 * played by calling ServerDialect::forgetAll() and building a client from the record. The number
 * and paths of the requests a server received show whether the form was known or took a second
 * request to find. Clients meant to update stored records are given the preferences through
 * keepDialectIn() before their first request.
 */
#include "MediaServerFixture.h"
#include "ServerRequestsFixture.h"

#include "media_server/MediaServerClient.h"
#include "media_server/PlaybackReports.h"
#include "media_server/MediaServerSession.h"
#include "media_server/ServerPaths.h"
#include "media_server/ServerVideoPlayer.h"
#include "tool/PrefKeys.h"

#include <QJsonDocument>

// The two forms of a media server's paths (with and without "/emby"): which one a server
// takes, how it is found, kept in the stored sources and asked again when it proves wrong.
class ServerPathFormTest : public ServerRequestsFixture
{
    Q_OBJECT

private Q_SLOTS:
    // The servers met in the wild, each added through either entry: signed in, then every
    // main path of a later start, as each server received it.
    void everyServerForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prefix"); // of every path the server took
        // The prefixed form is tried first whichever kind was picked, so a server that takes it
        // needs 1 request and one without it needs 2.
        QTest::addColumn<int>("signInRequests");
        using M = MediaServerFixture::Mode;
        QTest::newRow("older server, as Emby") << int(M::Classic) << "Emby" << "/emby" << 1;
        QTest::newRow("older server, as Jellyfin") << int(M::Classic) << "Jellyfin" << "/emby" << 1;
        QTest::newRow("legacy authorization off, as Emby") << int(M::AuthorizationOnly) << "Emby" << "/emby" << 1;
        QTest::newRow("legacy authorization off, as Jellyfin") << int(M::AuthorizationOnly) << "Jellyfin" << "/emby" << 1;
        QTest::newRow("Jellyfin 12, as Emby") << int(M::Current) << "Emby" << "" << 2;
        QTest::newRow("Jellyfin 12, as Jellyfin") << int(M::Current) << "Jellyfin" << "" << 2;
    }
    void everyServerForm()
    {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(QString, prefix);
        QFETCH(int, signInRequests);
        MediaServerFixture server{MediaServerFixture::Mode(mode)};
        const QString u = MediaServerFixture::userId;
        server.setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(3)}});
        // Both answers are registered under the bare path, also for the modes whose servers are
        // asked with "/emby" in front.
        server.setRawAnswer("/Users/" + u + "/Items/film00002", R"({"Id":"film00002","Name":"Film 0002"})");
        server.setRawAnswer("/Items/film00002/PlaybackInfo", R"({"MediaSources":[{"Id":"s","MediaStreams":[]}]})");

        const std::optional<NetworkFolder> record = signIn(kind, "http://", server.address(), "Mine", kUser, kPassword);
        QVERIFY2(record, qPrintable(m_toasts.join('|')));
        // A higher number would mean that a form was tried without need.
        QCOMPARE(server.server().requestCount(), signInRequests);
        // The last request is the one that succeeded; on a server without the prefix the first was
        // the failed attempt with it.
        const TestHttpServer::Request signInRequest = server.server().requests().constLast();
        QCOMPARE(signInRequest.path, prefix + "/Users/AuthenticateByName");
        QVERIFY(signInRequest.header("X-Emby-Authorization").startsWith(R"(Emby Client="Tandrel", Device="Mac")"));
        QVERIFY(signInRequest.header("Authorization").startsWith(R"(MediaBrowser Client="Tandrel", Device="Mac")"));
        // There is no token before the sign-in; the requests made later must carry one.
        QVERIFY(!signInRequest.header("Authorization").contains("Token="));
        QCOMPARE(record->dialect, QString(prefix.isEmpty() ? "current" : "prefixed"));

        // A later start: this run's findings are gone, the record says which form to take.
        ServerDialect::forgetAll();
        // Leaves the sign-in requests out of the counts and indexes below.
        server.server().clearRequests();
        MediaServerClient client(*record);
        // The body decides the method: an empty one is sent with get(), the other with postJson().
        // The last path is written with "/emby" for every mode, so the client has to take the
        // prefix off for a server that does not know it.
        const QList<QPair<QString, QByteArray>> calls{
            {ServerPaths::views(u), {}},
            {ServerPaths::libraryPage(u, 0, "lib1", "SortName", "Ascending", false), {}},
            {ServerPaths::search(u, "Film"), {}},
            {ServerPaths::item(u, "film00002"), {}},
            {"/emby/Items/film00002/PlaybackInfo?AutoOpenLiveStream=false&IsPlayback=false&UserId=" + u,
             MediaServerSession::playbackInfoBody()},
        };
        for (const auto &[path, body] : calls) {
            // 0 means not answered yet. Each call is waited for before the next, since the
            // callback writes into this local and the order received must be the order sent for
            // the comparison of paths at the end.
            int status = 0;
            const auto done = [&](const HttpResponse &r) { status = r.status; };
            if (body.isEmpty())
                client.get(path, this, done);
            else
                client.postJson(path, body, this, done);
            QTRY_VERIFY(status != 0);
            QVERIFY2(status == 200, qPrintable(path + ": " + QString::number(status)));
        }
        PlaybackReports reports(*record);
        for (const auto reportKind : {PlaybackReports::Kind::Start, PlaybackReports::Kind::Progress, PlaybackReports::Kind::Stop}) {
            reports.send(reportKind, R"({"ItemId":"film00002"})");
            // Each report is finished before the next is sent, so Start, Progress and Stop arrive
            // in the order compared below.
            QVERIFY(reports.settleWithin(5000));
        }
        HttpClient pictures;
        int pictureStatus = 0;
        // The picture goes through a plain HttpClient, which knows nothing of forms or sign-ins:
        // the address and the headers made by the client have to bring both along.
        pictures.get(client.primaryImage("film00002", "t2", 600), this,
                     [&](const HttpResponse &r) { pictureStatus = r.status; }, client.requestHeaders());
        QTRY_COMPARE(pictureStatus, 200);

        // One request each, in this server's form, and every one carrying both identities.
        const QList<TestHttpServer::Request> received = server.server().requests();
        // Five calls, three reports and one picture make 9. A tenth would mean that the form was
        // asked for again although the record holds it.
        QCOMPARE(received.size(), calls.size() + 4);
        QStringList paths;
        for (const TestHttpServer::Request &request : received) {
            paths.append(request.path);
            // Compares two truths: with a prefix expected every path must start with "/emby/",
            // without one no path may.
            QVERIFY2(request.path.startsWith("/emby/") == !prefix.isEmpty(), qPrintable(request.path));
            QCOMPARE(QString::fromUtf8(request.header("X-Emby-Authorization")), *record->auth);
            QCOMPARE(QString::fromUtf8(request.header("X-Emby-Token")), *record->token);
            // mid(5) drops the leading "Emby " from the stored identity, so `Emby
            // Client="Tandrel", …` becomes `MediaBrowser Client="Tandrel", …` with the token added
            // at the end.
            QCOMPARE(QString::fromUtf8(request.header("Authorization")),
                     "MediaBrowser " + record->auth->mid(5) + ", Token=\"" + *record->token + "\"");
        }
        // Skips the paths of the five calls, leaving the three reports and the picture in the
        // order they were sent.
        QCOMPARE(paths.mid(calls.size()),
                 QStringList({prefix + "/Sessions/Playing", prefix + "/Sessions/Playing/Progress",
                              prefix + "/Sessions/Playing/Stopped", prefix + "/Items/film00002/Images/Primary"}));
    }

    // A source stored before its form was kept meets a server without the "/emby" routes:
    // the first request finds the form and the stored sources keep it for the next start.
    void formFoundIsStored()
    {
        MediaServerFixture server(MediaServerFixture::Mode::Current);
        // The record goes through JSON and back, as a stored one would. The check that the key is
        // absent makes sure that the client really starts without a known form.
        const QByteArray tenKeys = server.source().toJson();
        QVERIFY(!tenKeys.contains("dialect"));
        const NetworkFolder old = *NetworkFolder::fromJson(QJsonDocument::fromJson(tenKeys).object());
        NetworkFolder webdav;
        // The same address as the media server but another protocol, so a change made by address
        // alone would show up on this record too.
        webdav.networkAddress = server.address();
        webdav.protocol = "Webdav";
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersMovie, {webdav, old});
        // The same source is stored twice, in the list and as the chosen one, and both copies have
        // to take up the form found.
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, old);

        const QString views = ServerPaths::views(*old.userID);
        // Returns the status of one request for the views, or 0 when none came within 5 seconds.
        // The caller owns the client, which therefore lives through the wait.
        const auto viewsStatus = [&](MediaServerClient &client) {
            int status = 0;
            client.get(views, this, [&](const HttpResponse &r) { status = r.status; });
            return QTest::qWaitFor([&] { return status != 0; }, 5000) ? status : 0;
        };
        MediaServerClient first(old);
        first.keepDialectIn(m_prefs);
        QCOMPARE(viewsStatus(first), 200);
        // The first request, with "/emby", is refused, and the second, without it, succeeds; the
        // caller sees only the 200.
        QCOMPARE(server.server().requestCount(), 2);
        QCOMPARE(server.server().requests().at(0).path, QString("/emby/Users/%1/Views").arg(*old.userID));
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder)->dialect, QString("current"));
        const QList<NetworkFolder> list = *NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersMovie);
        QCOMPARE(list.at(1).dialect, QString("current"));
        QVERIFY(!list.at(0).dialect); // not a media server: untouched

        ServerDialect::forgetAll();
        server.server().clearRequests();
        // Built from the record read back from the preferences and not from `old`, which still has
        // no form, so only what was stored can spare the second request.
        MediaServerClient next(*NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder));
        QCOMPARE(viewsStatus(next), 200);
        // One request, already without the prefix: nothing had to be tried first.
        QCOMPARE(server.server().requestCount(), 1);
        QCOMPARE(server.server().requests().at(0).path, QString("/Users/%1/Views").arg(*old.userID));
    }

    // A server without the "/emby" routes of a source stored before its form was kept; what
    // it answers without the prefix decides whether that form is taken for good.
    void formLearntOnlyFromSuccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        // Only a success without the prefix proves the form. A 401 or a 502 may come from
        // something in front of the server or from a passing state, and a form stored on that
        // ground would outlast its cause.
        QTest::addColumn<bool>("learnt");
        QTest::newRow("found") << 200 << QByteArray() << true;
        QTest::newRow("signed out") << 401 << QByteArray() << false;
        QTest::newRow("refused") << 403 << QByteArray() << false;
        QTest::newRow("server error") << 500 << QByteArray() << false;
        QTest::newRow("bad gateway") << 502 << QByteArray() << false;
        // The login page is served with status 200, so following the redirect ends in a success
        // that says nothing about the path asked for.
        QTest::newRow("proxy's login page") << 302 << QByteArray("/login") << false;
        QTest::newRow("missing there too") << 404 << QByteArray() << false;
    }
    void formLearntOnlyFromSuccess()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        QFETCH(bool, learnt);
        TestHttpServer server;
        // Plays a server by path: the login page, 404 for anything under "/emby/", and the row's
        // status for the rest. The 404 is what makes the client turn to the other form.
        server.setHandler([status, location](const TestHttpServer::Request &request) {
            TestHttpServer::Answer answer;
            if (request.path == QLatin1String("/login")) {
                answer.headers = {{"Content-Type", "text/html"}};
                answer.body = "<html><form>sign in</form></html>";
            } else if (request.path.startsWith(QLatin1String("/emby/"))) {
                answer.status = 404;
            } else {
                answer.status = status;
                answer.headers = {{"Content-Type", "application/json"}};
                if (!location.isEmpty())
                    answer.headers.append({"Location", location});
                // The same body for every status, so that the rows differ in status and redirect
                // alone.
                answer.body = "{}";
            }
            return answer;
        });
        NetworkFolder old = MediaServerFixture().source();
        // The record is borrowed from a fixture and pointed at this server; chopped(1) takes the
        // trailing slash off the URL.
        old.networkAddress = server.url().toString().chopped(1);
        // The form has to be unknown at the start, or the request with the prefix would not be a
        // search for it.
        old.dialect.reset();
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersMovie, {old});
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, old);

        MediaServerClient client(old);
        client.keepDialectIn(m_prefs);
        int answered = 0;
        // A failure without any status is written as -1, because 0 means not answered yet and
        // would keep the wait below going until it runs out.
        client.get(ServerPaths::views(*old.userID), this, [&](const HttpResponse &r) { answered = r.status ? r.status : -1; });
        QTRY_VERIFY(answered != 0);
        // In every row the second request is the one without the prefix; only what is made of its
        // answer differs.
        QCOMPARE(server.requests().at(1).path, QString("/Users/%1/Views").arg(*old.userID));

        // When nothing was learnt the stored records stay without a form, so the next start looks
        // for it again.
        const auto expected = learnt ? std::optional<QString>("current") : std::nullopt;
        // Prefixed is also what is reported for an address with no finding, so in the other rows
        // it means that nothing was taken up.
        QCOMPARE(ServerDialect::of(*old.networkAddress), learnt ? ServerDialect::Current : ServerDialect::Prefixed);
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder)->dialect, expected);
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersMovie)->at(0).dialect, expected);
    }

    // A source whose stored form is wrong (the server went back behind a proxy that only
    // passes "/emby", or an earlier run stored a wrong finding) is asked in the other form
    // before anything fails, and the record is mended.
    void storedFormAskedAgain_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mended");
        using M = MediaServerFixture::Mode;
        QTest::newRow("stored current, server prefixed") << int(M::Classic) << "current" << "prefixed";
        QTest::newRow("stored prefixed, server current") << int(M::Current) << "prefixed" << "current";
    }
    void storedFormAskedAgain()
    {
        QFETCH(int, mode);
        QFETCH(QString, stored);
        QFETCH(QString, mended);
        MediaServerFixture server{MediaServerFixture::Mode(mode)};
        server.setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(2)}});
        NetworkFolder record = server.source();
        record.dialect = stored;
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, record);

        // The client is made here and lives until the wait is over. It gets the preferences before
        // asking, so that a form found on the way reaches the stored record.
        const auto viewsStatus = [&](const NetworkFolder &folder) {
            MediaServerClient client(folder);
            client.keepDialectIn(m_prefs);
            int status = 0;
            client.get(ServerPaths::views(*folder.userID), this, [&](const HttpResponse &r) { status = r.status; });
            return QTest::qWaitFor([&] { return status != 0; }, 5000) ? status : 0;
        };
        QCOMPARE(viewsStatus(record), 200);
        // One request in the stored form, which fails, and one in the other; with the status 200
        // above, the caller never sees the failure.
        QCOMPARE(server.server().requestCount(), 2);
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder)->dialect, mended);

        // The next start goes straight to the mended form.
        ServerDialect::forgetAll();
        server.server().clearRequests();
        // Reads the record from the preferences again: the local `record` still holds the wrong
        // form and would cost two requests once more.
        QCOMPARE(viewsStatus(*NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder)), 200);
        QCOMPARE(server.server().requestCount(), 1);
    }

    // The form this run holds for an address is wrong for its server: signing in there asks
    // the other form before saying it is no media server.
    void signInAsksTheOtherForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("found");
        using M = MediaServerFixture::Mode;
        QTest::newRow("held current, server prefixed") << int(M::Classic) << int(ServerDialect::Current) << "prefixed";
    }
    void signInAsksTheOtherForm()
    {
        QFETCH(int, mode);
        QFETCH(int, held);
        QFETCH(QString, found);
        MediaServerFixture server{MediaServerFixture::Mode(mode)};
        // Puts the wrong form into this run's memory before the sign-in; no stored record is
        // involved.
        ServerDialect::remember(server.address(), ServerDialect::Kind(held));
        const std::optional<NetworkFolder> record = signIn("Emby", "http://", server.address(), "Mine", kUser, kPassword);
        QVERIFY2(record, qPrintable(m_toasts.join('|')));
        QCOMPARE(record->dialect, found);
        // The form held is tried first, without the prefix, then "/emby" succeeds: 2 requests,
        // where the same kind of server takes 1 when nothing is held for its address.
        QCOMPARE(server.server().requestCount(), 2);
    }
};

QTEST_MAIN(ServerPathFormTest)
#include "ServerPathFormTest.moc"
