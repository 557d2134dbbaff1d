/*
 * Plays a media server's HTTP API from state that the test sets. Each request enters answer(),
 * which tries the Quick Connect routes, checks the path prefix against the mode, serves sign-in
 * and pictures without a token, and goes on to listings, reports and streams once identified()
 * accepts the headers. Setters and request handling share their state under m_mutex, which is not
 * recursive: helpers that lock it themselves must run before answer() takes it, while items() and
 * accountAnswer() rely on the caller's lock.
 */
#include "MediaServerFixture.h"

#include "media_server/ServerSignIn.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

TestHttpServer::Answer json(const QJsonObject &object, int delayMs = 0)
{
    TestHttpServer::Answer answer;
    answer.headers = {{"Content-Type", "application/json; charset=utf-8"}};
    answer.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    answer.delayMs = delayMs;
    return answer;
}

TestHttpServer::Answer status(int code)
{
    TestHttpServer::Answer answer;
    answer.status = code;
    return answer;
}

// One title as a listing shows it. The blur hash is keyed by the same primaryTag as the image tag,
// so the two must change together. RunTimeTicks is a double because its value is beyond a 32-bit
// int.
QJsonObject titleJson(const MediaServerFixture::Title &title)
{
    QJsonObject object{
        {"Name", title.name},
        {"ServerId", "f1x7ure"},
        {"Id", title.id},
        {"Container", "mkv"},
        {"PremiereDate", "2001-01-01T00:00:00.0000000Z"},
        {"CommunityRating", 7.1},
        {"RunTimeTicks", 72000000000.0},
        {"IsFolder", title.type != QLatin1String("Movie")},
        {"Type", title.type},
        {"UserData", QJsonObject{{"PlaybackPositionTicks", 0}, {"PlayCount", 0}, {"IsFavorite", title.favorite},
                                 {"Played", false}, {"Key", title.id}}},
        {"PrimaryImageAspectRatio", 0.6666666666666666},
        {"VideoType", "VideoFile"},
        {"ImageTags", QJsonObject{{"Primary", title.primaryTag}}},
        {"BackdropImageTags", QJsonArray{}},
        {"ImageBlurHashes", QJsonObject{{"Primary", QJsonObject{{title.primaryTag, "LEHV6nWB2yk8pyo0adR*.7kCMdnj"}}}}},
        {"LocationType", "FileSystem"},
        {"MediaType", "Video"},
    };
    // Year 0 leaves the member out altogether, so a client meets a missing year and not a zero.
    if (title.year > 0)
        object.insert("ProductionYear", title.year);
    return object;
}

// start and total describe the whole result, not the page: the third page of ten from 50 matches
// carries 10 items, StartIndex 20 and TotalRecordCount 50.
QJsonObject listing(const QList<MediaServerFixture::Title> &titles, int start, int total)
{
    QJsonArray items;
    for (const auto &title : titles)
        items.append(titleJson(title));
    return {{"Items", items}, {"TotalRecordCount", total}, {"StartIndex", start}};
}

// As the server's framework reads a query value: "+" is a blank, then %-escapes.
QString queryValue(const QString &query, const QString &key)
{
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && pair.left(eq) == key) {
            QString raw = pair.mid(eq + 1);
            // Must come before the %-decoding: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c". The
            // other way round, the encoded plus would turn into a blank too.
            raw.replace(QLatin1Char('+'), QLatin1Char(' '));
            return QUrl::fromPercentEncoding(raw.toUtf8());
        }
    }
    // A missing key reads as empty, just like a key with an empty value.
    return {};
}

} // namespace

MediaServerFixture::MediaServerFixture(Mode mode) : m_mode(mode)
{
    // Encoded once here; every picture request gets these same JPEG bytes.
    QImage image(120, 180, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x90, 0xC0));
    QBuffer buffer(&m_picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    m_resume = R"({"Items":[],"TotalRecordCount":0})";
    m_episodes = R"({"Items":[],"TotalRecordCount":0})";
    // Set last, when the picture and the empty listings that answers read are in place.
    m_server.setHandler([this](const TestHttpServer::Request &request) { return answer(request); });
}

// Carries the constant first token, not m_token, so after revokeToken() a source made here is
// refused with 401.
NetworkFolder MediaServerFixture::source(const QString &kind) const
{
    NetworkFolder folder;
    folder.name = QStringLiteral("Home");
    folder.networkAddress = address();
    folder.path = QString();
    folder.auth = ServerSignIn::storedAuthorization(userId, QStringLiteral("dev-1"), QStringLiteral("1.2.3"));
    folder.protocol = kind;
    folder.userID = QString::fromLatin1(userId);
    folder.token = QString::fromLatin1(token);
    folder.type = QStringLiteral("Movie");
    return folder;
}

QList<MediaServerFixture::Title> MediaServerFixture::films(int count, const QString &prefix)
{
    QList<Title> out;
    for (int i = 1; i <= count; ++i) {
        Title title;
        // For i = 1 and the prefix "Film" this gives the id "film00001", the name "Film 0001", the
        // year 1991 and the tag "t1"; i = 30 is back at 1990. The zero padding makes sorting by
        // name agree with the numbers up to 9999.
        title.id = QStringLiteral("%1%2").arg(prefix.toLower()).arg(i, 5, 10, QLatin1Char('0'));
        title.name = QStringLiteral("%1 %2").arg(prefix).arg(i, 4, 10, QLatin1Char('0'));
        title.year = 1990 + i % 30;
        title.added = i;
        title.primaryTag = QStringLiteral("t%1").arg(i);
        out.append(title);
    }
    return out;
}

void MediaServerFixture::setAccount(const QString &userName, const QString &password)
{
    QMutexLocker locker(&m_mutex);
    m_userName = userName;
    m_password = password;
}

void MediaServerFixture::setLibraries(const QList<Library> &libraries)
{
    QMutexLocker locker(&m_mutex);
    m_libraries = libraries;
}

void MediaServerFixture::setRawAnswer(const QString &path, const QByteArray &json)
{
    QMutexLocker locker(&m_mutex);
    m_raw.insert(path, json);
}

void MediaServerFixture::setResume(const QByteArray &json)
{
    QMutexLocker locker(&m_mutex);
    m_resume = json;
}

void MediaServerFixture::setEpisodes(const QByteArray &json)
{
    QMutexLocker locker(&m_mutex);
    m_episodes = json;
}

void MediaServerFixture::setSeasonEpisodes(const QString &seasonId, const QByteArray &json, int delayMs)
{
    QMutexLocker locker(&m_mutex);
    // A second call for the same season replaces both its answer and its delay.
    m_seasonEpisodes.insert(seasonId, {json, delayMs});
}

void MediaServerFixture::setStreamFile(const QString &path)
{
    QMutexLocker locker(&m_mutex);
    m_streamFile = path;
}

void MediaServerFixture::setDelayMs(int ms)
{
    QMutexLocker locker(&m_mutex);
    m_delayMs = ms;
}

void MediaServerFixture::setReportDelayMs(int ms)
{
    QMutexLocker locker(&m_mutex);
    m_reportDelayMs = ms;
}

QList<TestHttpServer::Request> MediaServerFixture::reports() const
{
    QList<TestHttpServer::Request> out;
    for (const TestHttpServer::Request &request : m_server.requests()) {
        // Matches anywhere in the path, because recorded requests still have their "/emby" prefix
        // in the modes that use one.
        if (request.path.contains(QLatin1String("/Sessions/Playing")))
            out.append(request);
    }
    return out;
}

void MediaServerFixture::revokeToken()
{
    QMutexLocker locker(&m_mutex);
    // Each call puts one more "r" in front, so the new token differs from all earlier ones.
    m_token = "r" + m_token;
}

QString MediaServerFixture::currentToken() const
{
    QMutexLocker locker(&m_mutex);
    return QString::fromLatin1(m_token);
}

// Takes m_mutex itself, so it must not be called with the lock held.
bool MediaServerFixture::identified(const TestHttpServer::Request &request) const
{
    QMutexLocker locker(&m_mutex);
    if (m_mode != Mode::Classic) {
        const QByteArray auth = request.header("Authorization");
        // The quotes on both sides make the match exact. An old token is the tail of the new one,
        // and a looser search could confuse them.
        return auth.startsWith("MediaBrowser UserId=") && auth.contains(QByteArray("Token=\"") + m_token + "\"");
    }
    return request.header("X-Emby-Token") == m_token && request.header("X-Emby-Authorization").startsWith("Emby UserId=");
}

TestHttpServer::Answer MediaServerFixture::answer(const TestHttpServer::Request &request)
{
    // Comes before the prefix check, since these routes have no "/emby" in any mode and would
    // otherwise get 404 in the two modes that demand it.
    if (std::optional<TestHttpServer::Answer> answer = quickConnect(request))
        return *answer;
    QString rest = request.path;
    const bool prefixed = rest.startsWith(QLatin1String("/emby/"));
    // Refuses both mismatches: a prefixed path in Current mode (true == true) and a bare path in
    // the other modes (false == false).
    if (prefixed == (m_mode == Mode::Current))
        return status(404);
    // Drops the five characters of "/emby" and keeps the slash: "/emby/Users/x" becomes
    // "/Users/x".
    if (prefixed)
        rest = rest.mid(5);

    // Has to precede identified(), as a device signing in has no token yet, and the lock below, as
    // signIn() takes it.
    if (rest == QLatin1String("/Users/AuthenticateByName") && request.method == "POST")
        return signIn(request);
    // Pictures need no identity, and any item id is accepted.
    static const QRegularExpression picture(QStringLiteral("^/Items/[^/]+/Images/(Primary|Backdrop)$"));
    if (picture.match(rest).hasMatch()) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "image/jpeg"}};
        answer.body = m_picture;
        return answer;
    }
    // Locks and unlocks m_mutex on its own; moved below the next locker it would deadlock.
    if (!identified(request))
        return status(401);

    QMutexLocker locker(&m_mutex);
    // Raw answers win over all the routes below, but not over sign-in, pictures or Quick Connect.
    // The key is the path without "/emby", which rest has already lost.
    if (m_raw.contains(rest)) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = m_raw.value(rest);
        answer.delayMs = m_delayMs;
        return answer;
    }
    const QString user = QStringLiteral("/Users/") + QLatin1String(userId);
    if (rest.startsWith(QLatin1String("/Sessions/Playing"))) {
        TestHttpServer::Answer answer = status(204);
        // A negative delay becomes one hour (3600 * 1000 ms), which stands for never.
        answer.delayMs = m_reportDelayMs < 0 ? 3600 * 1000 : m_reportDelayMs;
        return answer;
    }
    // Echoes the change without storing it: POST answers true, other methods false, and
    // m_libraries keeps its own favorite flags. The key is the last path segment, the item's id.
    if (rest.startsWith(user + QStringLiteral("/FavoriteItems/")))
        return json({{"IsFavorite", request.method == "POST"}, {"Key", rest.section(QLatin1Char('/'), -1)}});
    static const QRegularExpression stream(QStringLiteral("^/Videos/[^/]+/stream$"));
    // Without a stream file the request falls through to the 404 at the end.
    if (stream.match(rest).hasMatch() && !m_streamFile.isEmpty()) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "video/mp2t"}};
        answer.filePath = m_streamFile;
        return answer;
    }
    if (rest == user + QStringLiteral("/Views")) {
        QJsonArray views;
        for (const Library &library : m_libraries)
            views.append(QJsonObject{{"Name", library.name}, {"ServerId", "f1x7ure"}, {"Id", library.id},
                                     {"Etag", "e1"}, {"IsFolder", true}, {"Type", "CollectionFolder"},
                                     {"CollectionType", library.collectionType},
                                     {"ImageTags", QJsonObject{{"Primary", "v" + library.id}}}});
        return json({{"Items", views}, {"TotalRecordCount", int(views.size())}}, m_delayMs);
    }
    if (rest == user + QStringLiteral("/Items/Resume")) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = m_resume;
        answer.delayMs = m_delayMs;
        return answer;
    }
    if (rest == user + QStringLiteral("/Items"))
        return items(request.query);
    if (rest.startsWith(QLatin1String("/Shows/")) && rest.endsWith(QLatin1String("/Episodes"))) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "application/json"}};
        // A season with no entry of its own gets the general episode list, without delay.
        const auto season = m_seasonEpisodes.constFind(queryValue(request.query, "SeasonId"));
        answer.body = season != m_seasonEpisodes.cend() ? season->first : m_episodes;
        answer.delayMs = season != m_seasonEpisodes.cend() ? season->second : 0;
        return answer;
    }
    return status(404);
}

TestHttpServer::Answer MediaServerFixture::signIn(const TestHttpServer::Request &request)
{
    const bool classic = m_mode == Mode::Classic;
    const QByteArray identity = classic ? request.header("X-Emby-Authorization") : request.header("Authorization");
    // The identity must name the client in the header of the mode and must not hold a token yet; a
    // client that sends its old token along gets 400, before the password is looked at.
    if (!identity.startsWith(classic ? "Emby Client=\"Tandrel\"" : "MediaBrowser Client=\"Tandrel\"")
        || identity.contains("Token="))
        return status(400);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QMutexLocker locker(&m_mutex);
    if (body.value("Username").toString() != m_userName || body.value("Pw").toString() != m_password)
        return status(401);
    return accountAnswer();
}

// Shared by password and Quick Connect sign-in. It hands out the current m_token, so signing in
// again after revokeToken() yields one that identified() accepts.
TestHttpServer::Answer MediaServerFixture::accountAnswer() const
{
    return json({{"User", QJsonObject{{"Name", m_userName}, {"ServerId", "f1x7ure"}, {"Id", userId},
                                      {"HasPassword", true}, {"Policy", QJsonObject{{"IsAdministrator", false}}}}},
                 {"SessionInfo", QJsonObject{{"Id", "s1"}, {"Client", "Tandrel"}}},
                 {"AccessToken", QString::fromLatin1(m_token)},
                 {"ServerId", "f1x7ure"}});
}

// Called with m_mutex held.
TestHttpServer::Answer MediaServerFixture::items(const QString &query)
{
    QList<Title> titles;
    const QString search = queryValue(query, "SearchTerm");
    const QString parent = queryValue(query, "ParentId");
    const QString types = queryValue(query, "IncludeItemTypes");
    for (const Library &library : m_libraries) {
        // Without a ParentId all libraries are searched.
        if (!parent.isEmpty() && library.id != parent)
            continue;
        for (const Title &title : library.titles) {
            // The types are a comma-separated list, compared whole: "Movie,Series" lets both
            // through and leaves out "Episode".
            if (!types.isEmpty() && !types.split(QLatin1Char(',')).contains(title.type))
                continue;
            if (queryValue(query, "Filters") == QLatin1String("IsFavorite") && !title.favorite)
                continue;
            if (query.contains(QLatin1String("SearchTerm=")) && !title.name.contains(search, Qt::CaseInsensitive))
                continue;
            titles.append(title);
        }
    }
    const QString sortBy = queryValue(query, "SortBy");
    // The direction is fixed for each order: latest added first, newest year first with names
    // breaking ties, otherwise by name. Only the start of SortBy counts, so a list such as
    // "DateCreated,SortName" sorts by its first key. The stable sort leaves equal titles in
    // library order.
    std::stable_sort(titles.begin(), titles.end(), [&](const Title &a, const Title &b) {
        if (sortBy.startsWith(QLatin1String("DateCreated")))
            return a.added > b.added;
        if (sortBy.startsWith(QLatin1String("ProductionYear")))
            return a.year != b.year ? a.year > b.year : a.name < b.name;
        return a.name < b.name;
    });
    // Counted before the page is cut, so that clients can tell how many more there are.
    const int total = int(titles.size());
    const int start = queryValue(query, "StartIndex").toInt();
    const QString limit = queryValue(query, "Limit");
    // A limit of -1 takes everything to the end. With 50 matches, StartIndex=40 and Limit=20 give
    // the last 10; a start past the end gives an empty page.
    titles = titles.mid(start, limit.isEmpty() ? -1 : limit.toInt());
    return json(listing(titles, start, total), m_delayMs);
}

void MediaServerFixture::enableQuickConnect(const QString &version)
{
    QMutexLocker locker(&m_mutex);
    m_quickConnectVersion = version;
    m_quickConnectOn = true;
}

void MediaServerFixture::disableQuickConnect()
{
    QMutexLocker locker(&m_mutex);
    // The version stays set, so the server's public info is still answered.
    m_quickConnectOn = false;
}

QString MediaServerFixture::quickConnectCode() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastCode;
}

int MediaServerFixture::quickConnectStarts() const
{
    QMutexLocker locker(&m_mutex);
    return m_codeStarts;
}

bool MediaServerFixture::approveQuickConnect(const QString &code)
{
    QMutexLocker locker(&m_mutex);
    // Iterates by reference, because the approval must land in the stored request. An unknown,
    // used or expired code returns false.
    for (CodeRequest &request : m_codeRequests) {
        if (request.code == code) {
            request.approved = true;
            return true;
        }
    }
    return false;
}

void MediaServerFixture::expireQuickConnect()
{
    QMutexLocker locker(&m_mutex);
    // Polling one of these secrets now gives 404 and signing in with it 401. The counter is not
    // reset, so later codes do not repeat old ones.
    m_codeRequests.clear();
}

// Jellyfin's routes, without the "/emby" prefix; nothing for other paths.
std::optional<TestHttpServer::Answer> MediaServerFixture::quickConnect(const TestHttpServer::Request &request)
{
    const QString path = request.path;
    // Returning nothing, unlike a 404, tells answer() to go on with its own routes.
    if (path != QLatin1String("/System/Info/Public") && !path.startsWith(QLatin1String("/QuickConnect/"))
        && path != QLatin1String("/Users/AuthenticateWithQuickConnect"))
        return std::nullopt;
    QMutexLocker locker(&m_mutex);
    // Comes before the version check, so a server without Quick Connect answers "false" here and
    // not 404.
    if (path == QLatin1String("/QuickConnect/Enabled")) {
        TestHttpServer::Answer answer;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = m_quickConnectOn ? "true" : "false";
        return answer;
    }
    if (m_quickConnectVersion.isEmpty())
        return status(404);
    if (path == QLatin1String("/System/Info/Public"))
        return json({{"ServerName", "Fixture"}, {"Version", m_quickConnectVersion}, {"ProductName", "Jellyfin Server"},
                     {"Id", "f1x7ure"}, {"StartupWizardCompleted", true}});
    if (!m_quickConnectOn && path.startsWith(QLatin1String("/QuickConnect/")))
        return status(401);
    if (path == QLatin1String("/QuickConnect/Initiate")) {
        // "10.8.13" wants GET and "10.10.3" wants POST. The dot after the 8 keeps a version like
        // "10.80.1" out of the first case.
        const QByteArray wanted = m_quickConnectVersion.startsWith(QLatin1String("10.8.")) ? "GET" : "POST";
        if (request.method != wanted)
            return status(405);
        // The device starting it names itself, as every request before a sign-in does.
        const QByteArray identity = request.header("Authorization");
        if (!identity.startsWith("MediaBrowser Client=\"Tandrel\"") || !identity.contains("DeviceId=\""))
            return status(401);
        // Reached only after the method and identity checks, so refused attempts neither count nor
        // replace the last code. The first start gives the code 482901, the second 482902.
        ++m_codeStarts;
        const QString secret = QStringLiteral("s3cr3t%1").arg(m_codeStarts);
        m_lastCode = QStringLiteral("%1").arg(482900 + m_codeStarts, 6, 10, QLatin1Char('0'));
        m_codeRequests.insert(secret, {m_lastCode, false});
        return json({{"Authenticated", false}, {"Secret", secret}, {"Code", m_lastCode}, {"DeviceId", "d"},
                     {"DeviceName", "Mac"}, {"AppName", "Tandrel"}, {"AppVersion", "1"},
                     {"DateAdded", "2027-01-04T08:00:00.0000000Z"}});
    }
    if (path == QLatin1String("/QuickConnect/Connect") && request.method == "GET") {
        // The device polls here with its secret; Authenticated turns true once
        // approveQuickConnect() has marked the request.
        const auto found = m_codeRequests.constFind(queryValue(request.query, "secret"));
        if (found == m_codeRequests.cend())
            return status(404);
        return json({{"Authenticated", found->approved}, {"Secret", found.key()}, {"Code", found->code}});
    }
    if (path == QLatin1String("/Users/AuthenticateWithQuickConnect") && request.method == "POST") {
        const QString secret = QJsonDocument::fromJson(request.body).object().value("Secret").toString();
        const auto found = m_codeRequests.constFind(secret);
        // An unknown secret and one not yet approved get the same answer.
        if (found == m_codeRequests.cend() || !found->approved)
            return status(401);
        // This makes the iterator found invalid, so it must not be used afterwards.
        m_codeRequests.remove(secret); // a secret signs in once
        return accountAnswer();
    }
    // A known path with the wrong method also ends here, such as a POST to
    // "/QuickConnect/Connect".
    return status(404);
}
