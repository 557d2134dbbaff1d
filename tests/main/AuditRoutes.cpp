/*
 * Prepares local data for the program's screens and hands out routes that point to it. The
 * constructor writes a folder, sets the media server's answers, starts a WebDAV server on that
 * folder and offers two files over HTTP; store() then saves sources and channel groups in the
 * preferences, and routeTo() packs the arguments for one screen. Ids and names tie the parts
 * together: a route carries m1 or s1, and serveTitles() has set the answers for them. The servers
 * and the temporary folder are members, so routes and stored sources are of use only while this
 * object lives.
 */
#include "AuditRoutes.h"

#include "MediaClips.h"
#include "TestPictures.h"

#include "atv/ChannelListStore.h"
#include "atv/guide/ProgrammeDayArgs.h"
#include "common/RouteArgs.h"
#include "models/ChannelList.h"
#include "models/Music.h"
#include "models/NetworkFolder.h"
#include "platform/pickers/ChooserArgs.h"
#include "tool/PrefKeys.h"

#include <QDir>
#include <QFile>

namespace {

// Start of the addresses at which the server is asked for one item; the id must be the fixture's
// own, or the answers set below are not found.
const QString kUserPath = QStringLiteral("/Users/") + MediaServerFixture::userId;
// One pair used in three places: to start the WebDAV server, in the stored sources and in the
// routes. They must agree or the login fails.
constexpr auto kWebdavUser = "viewer";
constexpr auto kWebdavPassword = "secret";

// The entries are ready-made JSON objects and go in unescaped. Two entries a and b give
// {"Items":[a,b],"TotalRecordCount":2}; an empty list gives an empty array and 0.
QByteArray itemsAnswer(const QStringList &items)
{
    return "{\"Items\":[" + items.join(',').toUtf8() + "],\"TotalRecordCount\":" + QByteArray::number(items.size()) + "}";
}

// A single arg() fills each %1, so the third season has Id S3, Name Season 3 and IndexNumber 3.
// serveTitles() registers episodes under these same ids.
QByteArray seasons(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral(R"({"Id":"S%1","Name":"Season %1","Type":"Season","IndexNumber":%1})").arg(i));
    return itemsAnswer(items);
}

// The first arg() replaces both %1 with the season and the second fills %2 with the number: season
// S3, episode 2 becomes S3-e2. The SeriesId stays s1 whichever series is open.
QByteArray episodes(const QString &season, int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral(R"({"Id":"%1-e%2","Name":"Episode %2","SeriesId":"s1","SeriesName":"Show","SeasonId":"%1","Type":"Episode","IndexNumber":%2})")
                         .arg(season)
                         .arg(i));
    return itemsAnswer(items);
}

// Returns the objects joined by commas without brackets, because the callers place them inside a
// People array of their own.
QByteArray people(int count)
{
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(QStringLiteral(R"({"Name":"Person %1","Id":"p%1","Type":"Actor","PrimaryImageTag":"t%1"})").arg(i));
    return items.join(',').toUtf8();
}

// Carries just what a route needs to name a title; details such as the overview and the people are
// in the server's answer for the id.
ItemPtr title(const QString &id, const QString &name, const QString &type)
{
    auto item = std::make_shared<Item>();
    item->id = id;
    item->name = name;
    item->type = type;
    return item;
}

// An item with no id, played straight from its location, which is a path on the disk here.
ItemPtr fileItem(const QString &name, const QString &location)
{
    auto item = std::make_shared<Item>();
    item->name = name;
    item->playUrl = location;
    return item;
}

} // namespace

AuditRoutes::AuditRoutes()
{
    // Must come first: it sets m_folder, which the WebDAV server is started on.
    writeFolder();
    serveTitles();
    QString error;
    m_webdav = WebdavTestServer::start(WebdavTestServer::Kind::Rclone, m_folder, kWebdavUser, kWebdavPassword, &error);
    // A constructor cannot return a failure, so it is kept for problem(). The object stays usable
    // with a null m_webdav, which store() and routeTo() check before asking for the address.
    if (!m_webdav)
        m_problem = QStringLiteral("WebDAV server: ") + error;
    // 65536 bytes of the letter x: enough to download, but not a package that could be installed.
    TestHttpServer::Answer package;
    package.body = QByteArray(64 * 1024, 'x');
    m_files.setAnswer(QStringLiteral("/app.deb"), package);
    TestHttpServer::Answer stream;
    // This answer is sent from a file, while the one above is held in memory.
    stream.filePath = MediaClips::testPattern(20);
    m_files.setAnswer(QStringLiteral("/live.ts"), stream);
}

AuditRoutes::~AuditRoutes() = default;

void AuditRoutes::writeFolder()
{
    m_folder = m_dir.filePath(QStringLiteral("Films"));
    QDir().mkpath(m_folder);
    // Numbers are padded to three digits, as in Folder 007, so sorting by name also sorts by
    // number.
    for (int i = 1; i <= 40; ++i)
        QDir(m_folder).mkdir(QStringLiteral("Folder %1").arg(i, 3, 10, QLatin1Char('0')));
    // 160 notes and the 40 folders make 200 entries; the film copied in below is one more.
    for (int i = 1; i <= 160; ++i) {
        QFile file(QDir(m_folder).filePath(QStringLiteral("Note %1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write("note");
    }
    m_video = QDir(m_folder).filePath(QStringLiteral("A film.mp4"));
    QFile::copy(MediaClips::testPattern(20), m_video);
    // The arguments generate a 440 Hz tone of 20 seconds and encode it as MP3.
    m_audio = MediaClips::make(QStringLiteral("tone.mp3"),
                               {"-f", "lavfi", "-i", "sine=frequency=440:duration=20", "-c:a", "libmp3lame"});
    // The pictures go beside the Films folder, not into it, so they do not add to its entries.
    for (int i = 0; i < 3; ++i)
        m_pictures.append(TestPictures::write(m_dir.path(), QStringLiteral("p%1.png").arg(i), {320, 180}, Qt::red, Qt::blue));
}

void AuditRoutes::serveTitles()
{
    m_server.setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(40)},
                           {"lib2", "Shows", "tvshows", MediaServerFixture::films(12, "Show")}});
    m_server.setRawAnswer(kUserPath + "/Items/s1", R"({"Id":"s1","Name":"Show","Overview":"A long story.","Genres":["Comedy"],)"
                                                   R"("People":[)" + people(12) + R"(],"UserData":{"IsFavorite":false}})");
    m_server.setRawAnswer("/Shows/s1/Seasons", seasons(12));
    // Series of few seasons, whose season buttons sit at the row's left end.
    for (int count : {1, 2}) {
        // The ids become few1 and few2, the names a caller puts after the colon in
        // SeriesDetailPage:few1. Their seasons are S1 and S2 again, so they show the episodes
        // registered for the long series.
        const QString id = QStringLiteral("few%1").arg(count);
        m_server.setRawAnswer(kUserPath + "/Items/" + id, QStringLiteral(R"({"Id":"%1","Name":"Short show","UserData":{"IsFavorite":false}})").arg(id).toUtf8());
        m_server.setRawAnswer("/Shows/" + id + "/Seasons", seasons(count));
    }
    // 80 episodes for each of the seasons S1 to S12, found by the season's id alone.
    for (int i = 1; i <= 12; ++i)
        m_server.setSeasonEpisodes(QStringLiteral("S%1").arg(i), episodes(QStringLiteral("S%1").arg(i), 80));
    // A tick is 100 nanoseconds, so 12000000000 ticks are 1200 seconds, or 20 minutes. The source
    // id src-m1 must be the same here and in the PlaybackInfo answer.
    m_server.setRawAnswer(kUserPath + "/Items/m1", R"({"Id":"m1","Name":"Film","Overview":"A story.","Genres":["Drama"],)"
                                                   R"("RunTimeTicks":12000000000,"People":[)" + people(12) + R"(],)"
                                                   R"("MediaSources":[{"Id":"src-m1","Protocol":"File","MediaStreams":[]}],)"
                                                   R"("UserData":{"IsFavorite":false,"PlaybackPositionTicks":0}})");
    m_server.setRawAnswer("/Items/m1/PlaybackInfo", R"({"MediaSources":[{"Id":"src-m1","Protocol":"File","MediaStreams":[]}],"PlaySessionId":"s"})");
    m_server.setStreamFile(MediaClips::testPattern(20));
}

void AuditRoutes::store(Preferences &prefs)
{
    // Channel groups with long names, 30 channels each.
    QList<ChannelList> groups;
    for (const QString &name : {QStringLiteral("Kids & Family Entertainment"), QStringLiteral("International News Around The Clock"),
                                QStringLiteral("Sports"), QStringLiteral("Documentaries And Nature")}) {
        ChannelList group{name, {}};
        // Only the first six letters of the group's name go in, so the first sports channel is
        // Sports Channel With A Long Name 1. The ProgrammeDayPage route asks for exactly that
        // name; change both together. The channels share one stream.
        for (int i = 1; i <= 30; ++i)
            group.channels.append(Channel{QStringLiteral("%1 Channel With A Long Name %2").arg(name.left(6)).arg(i), name,
                                          {m_files.url(QStringLiteral("/live.ts")).toString()}});
        groups.append(group);
    }
    ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, groups);

    NetworkFolder local;
    local.name = QStringLiteral("Films on the disk");
    local.path = m_folder;
    local.protocol = QStringLiteral("LocalFolder");
    local.type = QStringLiteral("Movie");
    NetworkFolder dav;
    dav.name = QStringLiteral("Films on the server");
    // Without a WebDAV server the address is empty and the source is still stored.
    dav.networkAddress = m_webdav ? m_webdav->address() : QString();
    dav.path = QStringLiteral("/");
    dav.userName = QString::fromLatin1(kWebdavUser);
    dav.password = QString::fromLatin1(kWebdavPassword);
    dav.protocol = QStringLiteral("Webdav");
    dav.type = QStringLiteral("Movie");
    // One source of each kind, then eight copies of the local one that differ only in name: 11
    // entries, to make the list long.
    QList<NetworkFolder> sources{m_server.source(), local, dav};
    for (int i = 1; i <= 8; ++i) {
        NetworkFolder more = local;
        more.name = QStringLiteral("More films %1").arg(i);
        sources.append(more);
    }
    NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMovie, sources);
    NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMusic, sources);
    QList<NetworkFolder> servers;
    for (int i = 1; i <= 10; ++i) {
        NetworkFolder server = dav;
        server.name = QStringLiteral("Server %1").arg(i);
        servers.append(server);
    }
    NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersWebdav, servers);
}

// Picks the arguments by the screen's name. A newly registered screen needs a branch here, or the
// last line returns an empty route.
Route AuditRoutes::routeTo(const QString &screen) const
{
    // The variant keeps the exact type of the arguments, so the type passed must be the one the
    // screen reads back.
    const auto route = [&screen](const auto &args) { return Route{screen, QVariant::fromValue(args)}; };
    const NetworkFolder server = m_server.source();
    const WebdavOptions dav{m_webdav ? m_webdav->address() : QString(), kWebdavUser, kWebdavPassword, WebdavOptions::utf8Headers()};
    if (screen == "SettingsPage" || screen == "LiveTvPlayer" || screen == "WebdavListPage" || screen == "WebdavAddPage"
        || screen == "MusicHomePage" || screen == "MusicSearchPage" || screen == "WindowPanel")
        return {screen, {}};
    if (screen == "MoviesSettingPage" || screen == "MusicSettingPage" || screen == "TvSettingPage")
        return route(OriginArgs{QStringLiteral("home")});
    if (screen == "MediaServerAddPage")
        return route(ServerKindArgs{QStringLiteral("Emby")});
    if (screen == "MovieHomePage" || screen == "MovieSearchPage")
        return route(server);
    if (screen == "MovieDetailPage")
        return route(MediaItemArgs{server, title(QStringLiteral("m1"), QStringLiteral("Film"), QStringLiteral("Movie"))});
    if (screen == "SeriesDetailPage")
        return route(MediaItemArgs{server, title(QStringLiteral("s1"), QStringLiteral("Show"), QStringLiteral("Series"))});
    // The text after the first colon is the item's id: SeriesDetailPage:few2 gives few2. The route
    // is built by hand because route() would use the whole string as the screen's name, and no
    // screen is registered under that.
    if (screen.startsWith(QLatin1String("SeriesDetailPage:")))
        return {QStringLiteral("SeriesDetailPage"),
                QVariant::fromValue(MediaItemArgs{server, title(screen.section(QLatin1Char(':'), 1), QStringLiteral("Short show"),
                                                                QStringLiteral("Series"))})};
    if (screen == "ServerVideoPlayer") {
        const ItemPtr film = title(QStringLiteral("m1"), QStringLiteral("Film"), QStringLiteral("Movie"));
        // The film is both the title to play and the only entry of the playlist, at index 0; both
        // are the same shared object.
        return route(ServerPlayerArgs{film, QStringLiteral("Film"), std::nullopt, {film}, 0, server});
    }
    if (screen == "MusicDetailPage")
        return route(MusicSamples::albums(1).constFirst());
    if (screen == "LocalFilesPage")
        return route(LocalBrowseArgs{QStringLiteral("Films"), m_folder, QStringLiteral("Movie"), false});
    if (screen == "NetworkFilesPage")
        return route(WebdavBrowseArgs{dav.address, dav.userName, dav.password, {}, QStringLiteral("Films"), QStringLiteral("/"),
                                      QStringLiteral("Movie"), false});
    if (screen == "WebdavSelectFolderPage")
        return route(WebdavFolderArgs{dav, QStringLiteral("Server"), QStringLiteral("/"), true});
    if (screen == "WebdavEditPage") {
        NetworkFolder folder;
        folder.name = QStringLiteral("Server");
        folder.networkAddress = dav.address;
        folder.userName = dav.userName;
        folder.password = dav.password;
        return route(folder);
    }
    if (screen == "InstallDialog")
        return route(InstallArgs{m_files.url(QStringLiteral("/app.deb")).toString(), QString()});
    if (screen == "PhotoSwiper")
        return route(PhotoArgs{QStringLiteral("local"), m_pictures, 0, QString()});
    if (screen == "FileVideoPlayer")
        return route(PlayerArgs{{fileItem(QStringLiteral("A film"), m_video)}, 0, QString()});
    if (screen == "FolderChooser")
        return route(FolderChooserArgs{m_folder});
    // The filter lets through the endings txt and m3u, so the 160 notes match and the film does
    // not.
    if (screen == "FileChooser")
        return route(FileChooserArgs{{{QStringLiteral("text"), {QStringLiteral("txt"), QStringLiteral("m3u")}}}, m_folder});
    if (screen == "ProgrammeDayPage")
        return route(ProgrammeDayArgs{QStringLiteral("Sports Channel With A Long Name 1")});
    if (screen == "AudioPlayer")
        return route(PlayerArgs{{fileItem(QStringLiteral("Tone"), m_audio)}, 0, QString()});
    // A default route for a name without a branch; the caller tells it by isValid().
    return {};
}
