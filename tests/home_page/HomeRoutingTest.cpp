/*
 * Drives a HomePage on a real Navigator and checks which screen each section opens and with which
 * arguments. Registered factories create a recording RouteTarget instead of the real screens, and
 * opened() reads it back from the top of the stack. A test first writes preferences, which steer
 * the choice, and then calls openTv(), openMovies() or openMusic(). Navigator, home page,
 * factories and database are set up anew for each test, so no stored choice leaks into the next
 * one.
 */
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "home_page/HomePage.h"
#include "models/NetworkFolder.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include <QtTest>

namespace {

// Stands in for a section's first screen: records the route it was opened with.
class RouteTarget : public Screen
{
public:
    RouteTarget(const ScreenContext &context, const QString &name, const QVariant &args)
        : Screen(context, QStringLiteral("none.qml")), args(args)
    {
        // One class serves all the routes, so the object name is what tells a test which factory
        // ran.
        setObjectName(name);
    }
    // Kept as handed over: an invalid QVariant means the route was opened without arguments.
    QVariant args;
    // value<>() gives a default-constructed OriginArgs when the route carried some other type, so
    // this reads the origin but doesn't prove the argument type.
    QString origin() const { return args.value<OriginArgs>().origin; }
};

// The strings must match the names HomePage opens its routes by. A new destination has to be added
// here, or these tests have no factory for it.
const QStringList kTargets = {"LiveTvPlayer", "TvSettingPage", "MoviesSettingPage", "MusicSettingPage",
                              "MovieHomePage", "MusicHomePage", "NetworkFilesPage", "LocalFilesPage"};

// Fills in what the protocol needs to count as a complete source. "LocalFolder" and unknown
// protocols such as "Ftp" get just name, protocol and type; the local folder tests set the path
// themselves.
NetworkFolder folder(const QString &protocol, const QString &type)
{
    NetworkFolder f;
    f.name = QStringLiteral("src");
    f.protocol = protocol;
    f.type = type;
    if (protocol == QLatin1String("Webdav")) {
        f.networkAddress = QStringLiteral("http://127.0.0.1:5005");
        f.path = QStringLiteral("/videos");
        f.userName = QStringLiteral("u");
        f.password = QStringLiteral("p");
    } else if (protocol == QLatin1String("Emby") || protocol == QLatin1String("Jellyfin")) {
        f.networkAddress = QStringLiteral("http://127.0.0.1:8096");
        f.path = QString();
        f.token = QStringLiteral("t");
    }
    return f;
}

} // namespace

class HomeRoutingTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Created in init() and deleted in cleanup(). The screens pushed on it are not deleted
    // separately here.
    Navigator *m_nav = nullptr;
    HomePage *m_home = nullptr;
    Preferences m_prefs;

    // Null while the home page itself is on top. Tests that expect nothing to open therefore look
    // at the navigator's depth instead.
    RouteTarget *opened() const { return dynamic_cast<RouteTarget *>(m_nav->top()); }

private Q_SLOTS:
    void init()
    {
        // Start from an empty database: a source or TV state stored by the previous row would
        // change the route taken.
        QFile::remove(m_dir.filePath("p.sqlite"));
        m_prefs = Preferences(PreferenceStore::open(m_dir.filePath("p.sqlite")));
        QVERIFY(m_prefs.isOpen());
        for (const QString &name : kTargets)
            ScreenRegistry::registerFactory(name, [name](const ScreenContext &c, const QVariant &args) {
                // name is captured by copy, so each factory stamps its own route name on the
                // screen it makes.
                return new RouteTarget(c, name, args);
            });
        m_nav = new Navigator;
        m_home = new HomePage(testContext(m_prefs, m_nav));
        m_nav->push(m_home);
    }
    void cleanup()
    {
        delete m_nav;
        ScreenRegistry::unregisterAll();
        // Drop the database handle before the next init() deletes the file under it.
        m_prefs = Preferences();
    }

    // With nothing stored, each section leads to its setup page. The origin "home" tells that page
    // where it was opened from.
    void freshInstall()
    {
        m_home->openTv();
        QCOMPARE(opened()->objectName(), QStringLiteral("TvSettingPage"));
        QCOMPARE(opened()->origin(), QStringLiteral("home"));
        // Back to the home page, so the next section opens from the same state.
        m_nav->pop();
        m_home->openMovies();
        QCOMPARE(opened()->objectName(), QStringLiteral("MoviesSettingPage"));
        QCOMPARE(opened()->origin(), QStringLiteral("home"));
        m_nav->pop();
        m_home->openMusic();
        QCOMPARE(opened()->objectName(), QStringLiteral("MusicSettingPage"));
    }

    void tvStateOpensThePlayer()
    {
        // Even when the lists were since removed: the player deals with an empty list.
        m_prefs.setInt(PrefKeys::cachedTvState, 1);
        m_home->openTv();
        QCOMPARE(opened()->objectName(), QStringLiteral("LiveTvPlayer"));
        QVERIFY(!opened()->args.isValid());
    }

    void sectionByProtocol_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("target"); // "" = nothing opens
        QTest::newRow("movies emby") << true << "Emby" << "MovieHomePage";
        QTest::newRow("movies jellyfin") << true << "Jellyfin" << "MovieHomePage";
        QTest::newRow("music emby") << false << "Emby" << "MusicHomePage";
        QTest::newRow("music jellyfin") << false << "Jellyfin" << "MusicHomePage";
        QTest::newRow("movies webdav") << true << "Webdav" << "NetworkFilesPage";
        QTest::newRow("music webdav") << false << "Webdav" << "NetworkFilesPage";
        // The source is readable but its protocol has no route, so the section falls back to its
        // setup page, as on a fresh install.
        QTest::newRow("movies unknown protocol") << true << "Ftp" << "MoviesSettingPage";
        QTest::newRow("music unknown protocol") << false << "Ftp" << "MusicSettingPage";
    }
    // Stores one source under the key of the chosen section and opens that section. "music
    // webdav", for example, goes under cachedMusicNetworkFolder with type "Music" and must open
    // NetworkFilesPage with "/videos", "Music" and true as the last three arguments.
    void sectionByProtocol()
    {
        QFETCH(bool, movies);
        QFETCH(QString, protocol);
        QFETCH(QString, target);
        const NetworkFolder source = folder(protocol, movies ? "Movie" : "Music");
        NetworkFolder::writeChosen(m_prefs, movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder,
                                   source);
        movies ? m_home->openMovies() : m_home->openMusic();
        QCOMPARE(opened()->objectName(), target);
        const QVariant args = opened()->args;
        // The two home pages differ: the movie page is handed the source, the music page gets no
        // arguments.
        if (target == QLatin1String("MovieHomePage"))
            QCOMPARE(args.value<NetworkFolder>(), source);
        if (target == QLatin1String("MusicHomePage"))
            QVERIFY(!args.isValid());
        if (target == QLatin1String("NetworkFilesPage")) {
            // Check the type first, as value<>() would turn a wrong type into default arguments.
            QCOMPARE(args.metaType(), QMetaType::fromType<WebdavBrowseArgs>());
            const WebdavBrowseArgs expected{*source.networkAddress, "u", "p", {{"accept-charset", "utf-8"}}, "src",
                                            "/videos", movies ? "Movie" : "Music", true};
            QCOMPARE(args.value<WebdavBrowseArgs>(), expected);
        }
    }

    void incompleteOrUnreadableSourceOpensNothing_data()
    {
        QTest::addColumn<QString>("stored"); // plain JSON to protect, or raw text when it starts with '!'
        // The one row stored without protection, so reading it back already fails there. The rows
        // below unprotect well and fail later, at the JSON or its fields.
        QTest::newRow("undecryptable") << "!not a protected value";
        QTest::newRow("not json") << "{{{";
        QTest::newRow("wrong field type") << R"({"protocol":"Emby","token":5})";
        QTest::newRow("webdav without password")
            << R"({"name":"n","networkAddress":"http://h","path":"/","userName":"u","protocol":"Webdav","type":"Movie"})";
        QTest::newRow("local without path") << R"({"name":"n","protocol":"LocalFolder","type":"Movie"})";
    }
    void incompleteOrUnreadableSourceOpensNothing()
    {
        QFETCH(QString, stored);
        // The marker is cut off before storing: "!not a protected value" is saved as "not a
        // protected value".
        if (stored.startsWith('!'))
            m_prefs.setText(PrefKeys::cachedMovieNetworkFolder, stored.mid(1));
        else
            m_prefs.setProtected(PrefKeys::cachedMovieNetworkFolder, stored);
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_home->openMovies();
        // Nothing signals that no screen will open, so give a late answer some time before
        // checking. Depth 1 is the home page alone.
        QTest::qWait(50);
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(toasts.size(), 0);
    }

    void localFolder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("target");
        QTest::newRow("movie folder present") << "Movie" << true << "LocalFilesPage";
        QTest::newRow("music folder present") << "Music" << true << "LocalFilesPage";
        QTest::newRow("movie folder deleted") << "Movie" << false << "MoviesSettingPage";
        QTest::newRow("music folder deleted") << "Music" << false << "MusicSettingPage";
    }
    void localFolder()
    {
        QFETCH(QString, type);
        QFETCH(bool, exists);
        QFETCH(QString, target);
        QTemporaryDir media;
        NetworkFolder source = folder("LocalFolder", type);
        // "/gone" is never created inside the fresh temporary folder, which makes it a path that
        // was valid once and has since been deleted.
        source.path = exists ? media.path() : media.path() + "/gone";
        const bool movies = type == QLatin1String("Movie");
        NetworkFolder::writeChosen(m_prefs, movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder,
                                   source);
        movies ? m_home->openMovies() : m_home->openMusic();
        QTRY_COMPARE(m_nav->depth(), 2); // the disk answers asynchronously
        QCOMPARE(opened()->objectName(), target);
        if (exists) {
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(opened()->args.value<LocalBrowseArgs>(), (LocalBrowseArgs{"src", *source.path, type, true}));
        } else {
            QCOMPARE(opened()->origin(), QStringLiteral("home"));
        }
    }

    void localFolderAnswerAfterLeavingHomeOpensNothing()
    {
        QTemporaryDir media;
        NetworkFolder source = folder("LocalFolder", "Movie");
        source.path = media.path();
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, source);
        m_home->openMovies();
        // Pushed directly, with no event loop run since openMovies(), so the home page is already
        // covered when the answer is delivered.
        m_nav->push(new RouteTarget(m_home->context(), "Elsewhere", {})); // before the disk answered
        QTest::qWait(100);
        // Home page and "Elsewhere"; a depth of 3 would mean the late answer had still opened its
        // page.
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->top()->objectName(), QStringLiteral("Elsewhere"));
    }

    void unbuiltSectionSaysSo()
    {
        // Takes away the factories init() registered, so the route exists in name only and must
        // end in one toast.
        ScreenRegistry::unregisterAll();
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_home->openTv();
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(toasts.size(), 1);
    }
};

QTEST_MAIN(HomeRoutingTest)
#include "HomeRoutingTest.moc"
