#include "MediaServerFixture.h"
#include "ServerRequestsFixture.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerItemReader.h"
#include "media_server/ServerPaths.h"
#include "media_server/ServerSignIn.h"
#include "media_server/TitleDetails.h"
#include "tool/DeviceIdentity.h"
#include "tool/PackageInfo.h"

#include <QJsonDocument>

#include <limits>

// Signing in to a media server, the requests made for a source and how answers are read.
class MediaServerRequestsTest : public ServerRequestsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void addressForming_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("formed");
        QTest::newRow("default scheme, slash") << "http://" << "192.168.0.122:8096/" << "http://192.168.0.122:8096";
        QTest::newRow("own scheme kept") << "http://" << "https://media.example.org" << "https://media.example.org";
        QTest::newRow("https picked") << "https://" << "10.0.0.5:8096" << "https://10.0.0.5:8096";
        // One slash is taken off and no more: "host:8096//" keeps its second one.
        QTest::newRow("one slash removed") << "http://" << "host:8096//" << "http://host:8096/";
        QTest::newRow("http inside the host") << "http://" << "myhttpserver:8096" << "myhttpserver:8096";
    }
    void addressForming()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, typed);
        QFETCH(QString, formed);
        QCOMPARE(ServerSignIn::formAddress(scheme, typed), formed);
    }

    // The exact request, and the record every later request takes its identity from.
    void signInRequestAndRecord()
    {
        MediaServerFixture server;
        const std::optional<NetworkFolder> record =
            signIn("Jellyfin", "http://", server.address().mid(7) + "/", "", "  " + kUser + " ", kPassword);
        QVERIFY2(record, qPrintable(m_toasts.join('|')));

        // Read from the same preferences the screen works with, so the expected device id is the
        // one that was sent.
        const QString device = getDeviceID(m_prefs);
        const QString version = getPackageVersion();
        // A server that knows the /emby route is asked once; the other form is not tried.
        QCOMPARE(server.server().requestCount(), 1);
        const TestHttpServer::Request request = server.server().requests().constFirst();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QString("/emby/Users/AuthenticateByName"));
        // Compared byte for byte, so the order of the keys counts as well: a QJsonObject would
        // write them sorted, with "Pw" first. The user name is trimmed, the password is not.
        QCOMPARE(request.body, QString(R"({"Username":"viewer","Pw":"pa ss:wörd"})").toUtf8());
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        const QString signInAuth = QString(R"(Emby Client="Tandrel", Device="Mac", DeviceId="%1", Version="%2")").arg(device, version);
        QCOMPARE(QString::fromUtf8(request.header("X-Emby-Authorization")), signInAuth);
        // mid(5) drops "Emby ", so both headers carry the same fields behind different scheme
        // words.
        QCOMPARE(QString::fromUtf8(request.header("Authorization")), "MediaBrowser " + signInAuth.mid(5));
        QCOMPARE(QString::fromUtf8(request.header("User-Agent")), "Tandrel/" + version);

        QCOMPARE(record->name, server.address()); // an empty name: the formed address
        QCOMPARE(record->networkAddress, server.address());
        QCOMPARE(record->path, QString(""));
        QCOMPARE(record->userName, kUser);
        QCOMPARE(record->password, kPassword);
        QCOMPARE(record->protocol, QString("Jellyfin"));
        QCOMPARE(record->userID, QString(MediaServerFixture::userId));
        QCOMPARE(record->token, QString(MediaServerFixture::token));
        // The form is kept in the record because the first path tried, with the prefix, was
        // accepted.
        QCOMPARE(record->dialect, QString("prefixed"));
        QVERIFY(!record->type);
        // The stored identity differs from the sign-in's only by the leading user part.
        QCOMPARE(record->auth, QString(R"(Emby UserId="%1", )").arg(MediaServerFixture::userId) + signInAuth.mid(5));
    }

    void signInFailures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("answer"); // replaces the server's, when given
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("requests");
        QTest::newRow("empty address") << " " << kUser << kPassword << QByteArray() << "Url Can Not Be Null" << 0;
        QTest::newRow("empty user") << "@" << " " << kPassword << QByteArray() << "UserName Can Not Be Null" << 0;
        QTest::newRow("empty password") << "@" << kUser << "" << QByteArray() << "Password Can Not Be Null" << 0;
        QTest::newRow("wrong password (401)") << "@" << kUser << "nope" << QByteArray() << "Wrong User Name Or Password" << 1;
        QTest::newRow("no token") << "@" << kUser << kPassword << QByteArray(R"({"User":{"Id":"u"}})") << "Not A Media Server At This Address" << 1;
        QTest::newRow("no user id") << "@" << kUser << kPassword << QByteArray(R"({"AccessToken":"t","User":{}})")
                                    << "The server's answer could not be read" << 1;
        QTest::newRow("token not a text") << "@" << kUser << kPassword << QByteArray(R"({"AccessToken":5,"User":{"Id":"u"}})")
                                          << "The server's answer could not be read" << 1;
        QTest::newRow("a web page") << "@" << kUser << kPassword << QByteArray("<html>") << "Not A Media Server At This Address" << 1;
        QTest::newRow("nobody listening") << "127.0.0.1:9" << kUser << kPassword << QByteArray() << "Cannot Reach The Server" << 0;
        // Both forms of the route missing: some other web server.
        QTest::newRow("no such route") << "@" << kUser << kPassword << QByteArray("404") << "Not A Media Server At This Address" << 2;
        // Any other status: what it means, with the number to look up.
        QTest::newRow("server fault (500)") << "@" << kUser << kPassword << QByteArray("500")
                                            << "The server answered 500: it has a fault of its own; try again later" << 1;
        QTest::newRow("refused (403)") << "@" << kUser << kPassword << QByteArray("403")
                                       << "The server answered 403: it refuses access; check the address and the sign-in" << 1;
        QTest::newRow("bad request (400)") << "@" << kUser << kPassword << QByteArray("400")
                                           << "The server answered 400: check the address" << 1;
    }
    void signInFailures()
    {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(int, requests);
        MediaServerFixture server;
        bool isStatus = false;
        const int status = answer.toInt(&isStatus);
        if (isStatus) {
            server.server().setAnswer("/emby/Users/AuthenticateByName", {status, {}, {}});
            server.server().setAnswer("/Users/AuthenticateByName", {status, {}, {}});
        } else if (!answer.isEmpty()) {
            server.server().setAnswer("/emby/Users/AuthenticateByName", {200, {}, answer});
        }
        const QString typed = address == "@" ? server.address() : address;
        QVERIFY(!signIn("Emby", "http://", typed, "Mine", user, password));
        QCOMPARE(m_toasts.value(m_toasts.size() - 1), toast);
        QCOMPARE(server.server().requestCount(), requests);
    }

    // A server that takes the sign-in and never answers: the limit on the whole answer ends
    // the wait (the connection was made at once, so the connect limit is not the one).
    void signInTimeLimit()
    {
        MediaServerFixture server;
        server.server().setAnswer("/emby/Users/AuthenticateByName", {200, {}, "{}", 3600 * 1000});
        m_context.open({"MediaServerAddPage", QVariant::fromValue(ServerKindArgs{"Emby"})});
        auto *page = m_nav->topAs<MediaServerAddPage>();
        QVERIFY(page);
        page->setProperty("address", server.address());
        page->setProperty("userName", kUser);
        page->setProperty("password", kPassword);
        QElapsedTimer clock;
        clock.start();
        page->save();
        QTRY_VERIFY_WITH_TIMEOUT(!m_toasts.isEmpty(), MediaServerClient::kAnswerLimitMs + 5000);
        QCOMPARE(m_toasts.constLast(), QString("The Server Took Too Long"));
        // The limit's timer is a coarse one: it may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= MediaServerClient::kAnswerLimitMs * 95 / 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_nav->topAs<MediaServerAddPage>(), page); // still there to try again
    }

    void answerDroppedWhenTheScreenLeft()
    {
        MediaServerFixture server;
        // A valid sign-in, delayed by 300 ms, so there is time to close the screen while the
        // answer is on its way.
        server.server().setAnswer("/emby/Users/AuthenticateByName",
                                  {200, {}, R"({"AccessToken":"t","User":{"Id":"u"}})", 300});
        int results = 0;
        m_context.open({"MediaServerAddPage", QVariant::fromValue(ServerKindArgs{"Emby"})},
                       [&](const QVariant &r) { results += r.isValid() ? 100 : 1; });
        auto *page = m_nav->topAs<MediaServerAddPage>();
        QVERIFY(page);
        page->setProperty("address", server.address());
        page->setProperty("userName", kUser);
        page->setProperty("password", kPassword);
        page->save();
        QTRY_COMPARE(server.server().requestCount(), 1); // the server is answering
        page->close();
        // Longer than the 300 ms delay, so the answer has had time to arrive before the count is
        // read.
        QTest::qWait(500);
        QCOMPARE(results, 1); // closed once, empty-handed
    }

    void defaultNamesFollowTheKind()
    {
        for (const QString kind : {"Emby", "Jellyfin"}) {
            // Built directly, without the navigator, because just the starting values are read.
            MediaServerAddPage page(m_context, kind);
            QCOMPARE(page.property("name").toString(), "My" + kind);
            QCOMPARE(page.title(), kind);
        }
    }

    // Each listing request, as the server receives it, with the source's identity.
    void requestConventions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString u = MediaServerFixture::userId;
        QTest::newRow("views") << ServerPaths::views(u) << "/emby/Users/" + u + "/Views?IncludeExternalContent=false";
        // The arguments show up in the query: 96 becomes StartIndex, with 48 titles to a page, and
        // the last one chooses between Movie (false) and Series (true).
        QTest::newRow("movies page") << ServerPaths::libraryPage(u, 96, "lib1", "DateCreated,SortName", "Descending", false)
            << "/emby/Users/" + u + "/Items?Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,Status,EndDate,Prefix&EnableImageTypes=Primary,Backdrop,Thumb&ImageTypeLimit=1&StartIndex=96&Limit=48&ParentId=lib1&SortBy=DateCreated,SortName&SortOrder=Descending&IncludeItemTypes=Movie&Recursive=true";
        QTest::newRow("series page") << ServerPaths::libraryPage(u, 0, "lib2", "SortName", "Ascending", true)
            << "/emby/Users/" + u + "/Items?Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,Status,EndDate,Prefix&EnableImageTypes=Primary,Backdrop,Thumb&ImageTypeLimit=1&StartIndex=0&Limit=48&ParentId=lib2&SortBy=SortName&SortOrder=Ascending&IncludeItemTypes=Series&Recursive=true";
        QTest::newRow("resume") << ServerPaths::resume(u)
            << "/emby/Users/" + u + "/Items/Resume?Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear&Recursive=true&MediaTypes=Video&Limit=24&ImageTypeLimit=1&EnableImageTypes=Primary,Backdrop,Thumb";
        QTest::newRow("favourites") << ServerPaths::favorites(u)
            << "/emby/Users/" + u + "/Items?SortOrder=Ascending&Filters=IsFavorite&Recursive=true&Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,Status,EndDate&CollapseBoxSetItems=false&IncludeItemTypes=Movie,Series&SortBy=SortName";
        // This listing sends its commas as %2C where the others send them bare. The comparison is
        // on the text as received, so the encoding is part of what is checked.
        QTest::newRow("episodes") << ServerPaths::seasonEpisodes("s9", "se1", u)
            << "/emby/Shows/s9/Episodes?EnableImageTypes=Primary%2CBackdrop%2CThumb&Fields=BasicSyncInfo%2CRunTimeTicks%2CCommunityRating%2CProductionYear%2CEndDate%2CContainer&SeasonId=se1&UserId=" + u;
        // An unescaped & would end the search term after "a" and begin a new parameter.
        QTest::newRow("search") << ServerPaths::search(u, "a&b")
            << "/emby/Users/" + u + "/Items?SearchTerm=a%26b&Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,Status,EndDate,Prefix&EnableImageTypes=Primary,Backdrop,Thumb&ImageTypeLimit=1&SortBy=SortName&SortOrder=Ascending&Recursive=true&GroupProgramsBySeries=true&IncludeItemTypes=Movie,Series";
    }
    void requestConventions()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        MediaServerFixture server;
        const NetworkFolder folder = server.source();
        MediaServerClient client(folder);
        bool done = false;
        // Passes the test object as the context and waits for the answer below, so the captured
        // flag is still alive when the callback runs.
        client.get(path, this, [&](const HttpResponse &) { done = true; });
        QTRY_VERIFY(done);
        const TestHttpServer::Request request = server.server().requests().constLast();
        QCOMPARE(request.method, QByteArray("GET"));
        // The fixture splits the address at the question mark; joined again, it is compared as one
        // text, parameter order included.
        QCOMPARE(request.path + '?' + request.query, expected);
        QCOMPARE(QString::fromUtf8(request.header("X-Emby-Authorization")), *folder.auth);
        QCOMPARE(QString::fromUtf8(request.header("X-Emby-Token")), *folder.token);
        // Unlike the sign-in request, which names itself "Tandrel/" and the version.
        QVERIFY(!request.header("User-Agent").startsWith("Tandrel"));
        // The stored identity without its first word, with the token added as one more field of
        // the same header.
        QCOMPARE(QString::fromUtf8(request.header("Authorization")),
                 "MediaBrowser " + folder.auth->mid(5) + ", Token=\"" + *folder.token + "\"");
    }

    void pictureAndStreamAddresses()
    {
        NetworkFolder folder = MediaServerFixture().source();
        folder.networkAddress = "http://10.0.0.5:8096";
        MediaServerClient client(folder);
        QCOMPARE(client.backdropImage("X", "T", 800), QString("http://10.0.0.5:8096/emby/Items/X/Images/Backdrop?tag=T&maxWidth=800"));
        QCOMPARE(client.primaryImage("X", "T", 600), QString("http://10.0.0.5:8096/emby/Items/X/Images/Primary?tag=T&maxWidth=600"));
        QCOMPARE(client.streamAddress("X", "m1"), QString("http://10.0.0.5:8096/emby/Videos/X/stream?static=true&MediaSourceId=m1"));
        QCOMPARE(client.streamAddress("X", ""), QString("http://10.0.0.5:8096/emby/Videos/X/stream?static=true"));
        QCOMPARE(client.streamAddress("X", "a b&c"), QString("http://10.0.0.5:8096/emby/Videos/X/stream?static=true&MediaSourceId=a%20b%26c"));
        const HttpHeaders expected{{"X-Emby-Authorization", folder.auth->toUtf8()},
                                   {"X-Emby-Token", folder.token->toUtf8()},
                                   {"Authorization", "MediaBrowser " + folder.auth->mid(5).toUtf8() + ", Token=\""
                                                         + folder.token->toUtf8() + "\""}};
        QCOMPARE(client.requestHeaders(), expected);
    }

    void conversions_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("expected"); // field=value, compared on the first record
        using R = ServerItemReader::Rule;
        // Under this rule the backdrop tag is left out and the field is an empty text; the resume
        // rule takes the first tag, b0 of b0 and b1 in the episode row.
        QTest::newRow("title") << int(R::Titles)
            << QByteArray(R"({"Id":"1","Name":"A","Type":"Movie","ImageTags":{"Primary":"p"},"ProductionYear":1999,"BackdropImageTags":["b"]})")
            << true << QStringList{"id=1", "name=A", "type=Movie", "image=p", "backImage=", "year=1999"};
        // The two absent values differ: the year becomes an empty text, while the image stays
        // unset.
        QTest::newRow("title without year") << int(R::Titles) << QByteArray(R"({"Id":"1","Name":"A","Type":"Series"})")
            << true << QStringList{"year=", "image=<none>"};
        // For an episode the name field takes the series' name and the year field the episode's
        // own, "Pilot". The percentage becomes a share: 37.5 / 100 = 0.375.
        QTest::newRow("resumed episode") << int(R::Resume)
            << QByteArray(R"({"Id":"e3","Name":"Pilot","Type":"Episode","SeriesName":"Show A","SeasonName":"Season 1","IndexNumber":3,"ImageTags":{"Primary":"p"},"BackdropImageTags":["b0","b1"],"UserData":{"PlaybackPositionTicks":15000001,"PlayedPercentage":37.5}})")
            << true << QStringList{"name=Show A", "seasonName=Season 1", "indexNumber=3", "year=Pilot", "backImage=b0",
                                   "ticks=15000001", "ratio=0.375", "seriesId="};
        // Without user data the position and the share are 0, and not unset.
        QTest::newRow("resumed movie, no user data") << int(R::Resume)
            << QByteArray(R"({"Id":"m","Name":"Film","Type":"Movie","ProductionYear":2001,"BackdropImageTags":[]})")
            << true << QStringList{"name=Film", "year=2001", "backImage=", "ticks=0", "ratio=0", "indexNumber=0"};
        QTest::newRow("whole percentage") << int(R::Resume) << QByteArray(R"({"Id":"m","UserData":{"PlayedPercentage":50}})")
            << true << QStringList{"ratio=0.5"};
        QTest::newRow("episode of a season") << int(R::Episodes)
            << QByteArray(R"({"Id":"e1","Name":"One","SeriesId":"s","SeriesName":"S","SeasonId":"se","SeasonName":"Season 1","Type":"Episode"})")
            << true << QStringList{"id=e1", "name=One", "seriesId=s", "seasonName=Season 1", "type=Episode"};
        QTest::newRow("library") << int(R::Libraries) << QByteArray(R"({"Id":"l","Name":"Films","CollectionType":"movies"})")
            << true << QStringList{"id=l", "name=Films", "type=movies"};
        // A value of the wrong kind fails the whole read, so these rows have no fields to compare.
        QTest::newRow("name as a number") << int(R::Titles) << QByteArray(R"({"Id":"1","Name":5})") << false << QStringList{};
        QTest::newRow("year as a text") << int(R::Titles) << QByteArray(R"({"Id":"1","ProductionYear":"1999"})") << false << QStringList{};
        QTest::newRow("image tags as a list") << int(R::Resume) << QByteArray(R"({"Id":"1","ImageTags":["p"]})") << false << QStringList{};
        QTest::newRow("position as a text") << int(R::Resume) << QByteArray(R"({"Id":"1","UserData":{"PlaybackPositionTicks":"9"}})") << false << QStringList{};
        // Numbers beyond what the record holds fail like a wrong kind; converting them is undefined.
        QTest::newRow("run time beyond 64 bits, not read") << int(R::Titles) << QByteArray(R"({"Id":"1","RunTimeTicks":1e40})")
            << true << QStringList{"id=1"};
        QTest::newRow("year beyond 64 bits") << int(R::Titles) << QByteArray(R"({"Id":"1","ProductionYear":1e40})") << false << QStringList{};
        QTest::newRow("position beyond 64 bits") << int(R::Resume)
            << QByteArray(R"({"Id":"1","RunTimeTicks":1e40,"UserData":{"PlaybackPositionTicks":1e40}})") << false << QStringList{};
        // The first value a signed 64-bit number cannot hold, whose largest is one less.
        QTest::newRow("position at 2^63") << int(R::Resume)
            << QByteArray(R"({"Id":"1","UserData":{"PlaybackPositionTicks":9223372036854775808}})") << false << QStringList{};
        QTest::newRow("position below -2^63") << int(R::Resume)
            << QByteArray(R"({"Id":"1","UserData":{"PlaybackPositionTicks":-1e19}})") << false << QStringList{};
        // 2^63 - 1024, the largest double below 2^63, as doubles of this size are 1024 apart. It
        // must come through unchanged.
        QTest::newRow("largest position below 2^63") << int(R::Resume)
            << QByteArray(R"({"Id":"1","UserData":{"PlaybackPositionTicks":9223372036854774784}})") << true
            << QStringList{"ticks=9223372036854774784"};
        // 3000000000 is more than the 2147483647 a 32-bit int can hold.
        QTest::newRow("episode number beyond int") << int(R::Resume) << QByteArray(R"({"Id":"1","IndexNumber":3e9})") << false << QStringList{};
    }
    void conversions()
    {
        QFETCH(int, rule);
        QFETCH(QByteArray, item);
        QFETCH(bool, ok);
        QFETCH(QStringList, expected);
        const QJsonObject answer = QJsonDocument::fromJson("{\"Items\":[" + item + "],\"TotalRecordCount\":1}").object();
        ItemList out;
        QCOMPARE(ServerItemReader::read(answer, ServerItemReader::Rule(rule), out), ok);
        if (!ok)
            return;
        QCOMPARE(out.size(), 1);
        const Item &it = *out.constFirst();
        // Gives an unset text a form of its own, so it cannot pass for an empty one.
        auto text = [](const std::optional<QString> &v) { return v ? *v : QString("<none>"); };
        // The record as texts, so a row can name just the fields it is about. Unset numbers show
        // as -1, because 0 is a value the rows expect.
        const QHash<QString, QString> fields{
            {"id", text(it.id)}, {"name", text(it.name)}, {"type", text(it.type)}, {"image", text(it.image)},
            {"backImage", text(it.backImage)}, {"year", text(it.year)}, {"seriesId", text(it.seriesId)},
            {"seasonName", text(it.seasonName)}, {"indexNumber", QString::number(it.indexNumber.value_or(-1))},
            {"ticks", QString::number(it.playbackPositionTicks.value_or(-1))},
            {"ratio", QString::number(it.playedRatio.value_or(-1))}};
        for (const QString &pair : expected) {
            const QString key = pair.section('=', 0, 0);
            // value() gives an empty text for an unknown key, so a misspelt field expected to be
            // empty would pass without this check.
            QVERIFY2(fields.contains(key), qPrintable(key));
            // The value is all that follows the first equals sign; "year=" gives an empty text.
            QCOMPARE(fields.value(key), pair.section('=', 1));
        }
    }

    // A tick is a ten-thousandth of a millisecond and any remainder rounds up: 10000 gives 1 and
    // 10001 gives 2. Negative positions count as 0.
    void ticksToMs_data()
    {
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<qint64>("ms");
        QTest::newRow("none") << qint64(0) << qint64(0);
        QTest::newRow("negative") << qint64(-5) << qint64(0);
        QTest::newRow("part of a millisecond rounds up") << qint64(1) << qint64(1);
        QTest::newRow("whole millisecond") << qint64(10000) << qint64(1);
        QTest::newRow("just past") << qint64(10001) << qint64(2);
        // 9223372036854775807 / 10000 is 922337203685477.58, rounded up to the value here. Adding
        // 9999 before dividing would overflow.
        QTest::newRow("largest qint64") << std::numeric_limits<qint64>::max() << qint64(922337203685478);
    }
    void ticksToMs()
    {
        QFETCH(qint64, ticks);
        QFETCH(qint64, ms);
        QCOMPARE(TitleDetails::ticksToMs(ticks), ms);
    }

    void listingShapes()
    {
        // Shared by the three reads below: the first two must add nothing to it, or the final
        // count of 1 would not hold.
        ItemList out;
        QVERIFY(ServerItemReader::read(QJsonObject{{"TotalRecordCount", 0}}, ServerItemReader::Rule::Titles, out));
        QVERIFY(out.isEmpty()); // no "Items": none
        // An "Items" that is present but not a list fails, whereas a missing one counts as an
        // empty listing.
        QVERIFY(!ServerItemReader::read(QJsonDocument::fromJson(R"({"Items":{}})").object(), ServerItemReader::Rule::Titles, out));
        // Records read before a failing element stay.
        QVERIFY(!ServerItemReader::read(QJsonDocument::fromJson(R"({"Items":[{"Id":"a"},{"Id":7}]})").object(),
                                        ServerItemReader::Rule::Titles, out));
        QCOMPARE(out.size(), 1);
    }
};

QTEST_MAIN(MediaServerRequestsTest)
#include "MediaServerRequestsTest.moc"
