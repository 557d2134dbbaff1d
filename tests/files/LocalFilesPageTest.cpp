#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/FileScreens.h"
#include "files/FolderEntryModel.h"
#include "files/local/LocalFilesPage.h"
#include "platform/system/PackageInstaller.h"
#include "tool/Events.h"
#include "tool/LoadingOverlay.h"
#include "tool/Toast.h"

#include "RecordedScreen.h"

#include <QtTest>

namespace {

// Notes the path it was asked to install in a list owned by the test and gives the fixed result it
// was built with.
class AnsweringInstaller : public PackageInstaller
{
public:
    AnsweringInstaller(bool success, QStringList *log) : m_success(success), m_log(log) {}
    void installPackage(const QString &filePath, Answer answer) override
    {
        m_log->append(filePath);
        // The answer comes inside the call, so a test can check toasts straight after openRow()
        // without waiting.
        answer({m_success, {}});
    }

private:
    bool m_success;
    QStringList *m_log;
};

// LocalFilesPage is left out on purpose of this list, so opening a sub-folder or switching to a
// local folder builds the real browser and its own args() can be checked.
const QStringList kStandIns = {"FileVideoPlayer", "AudioPlayer", "PhotoSwiper", "MoviesSettingPage", "MusicSettingPage",
                               "MovieHomePage", "MusicHomePage", "NetworkFilesPage"};

QStringList titles(const QList<FolderEntry> &entries)
{
    QStringList out;
    for (const FolderEntry &entry : entries)
        out.append(entry.name());
    return out;
}

} // namespace

class LocalFilesPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by the fixture: created in init() and deleted by hand in cleanup().
    Navigator *m_nav = nullptr;
    ScreenContext m_context;
    QStringList m_toasts;
    // Runs parallel to m_toasts: entry i tells whether the loading overlay was still up when toast
    // i appeared.
    QList<bool> m_overlayAtToast;

    // A folder holding the named entries; a name ending in "/" is a sub-folder.
    QString makeFolder(const QStringList &names, const QString &sub = QStringLiteral("folder"))
    {
        const QString root = m_dir->filePath(sub);
        QDir().mkpath(root);
        for (const QString &name : names) {
            if (name.endsWith('/')) {
                QDir().mkpath(root + '/' + name);
                continue;
            }
            QFile file(root + '/' + name);
            // The file gets as many bytes as its name has characters, so sizes are known in
            // advance: "clip.mp4" is 8 bytes long, which rowsCarrySizeOrDate() expects as "8B". A
            // failed open or write returns an empty path.
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(int(name.size()), 'x')) < 0)
                return {};
        }
        return root;
    }
    LocalFilesPage *open(const QString &path, const QString &type, bool root = false)
    {
        // The title passed is the last part of the path, and root says whether the page is the
        // first screen of a section, which decides if it follows a change of source.
        m_context.open({"LocalFilesPage", QVariant::fromValue(LocalBrowseArgs{QFileInfo(path).fileName(), path, type, root})});
        auto *page = m_nav->topAs<LocalFilesPage>();
        // Listing finishes in the event loop, so the page is handed out only once it is ready. A
        // wrong top screen or 5 seconds without a result gives null.
        if (!page || !QTest::qWaitFor([page] { return page->ready(); }, 5000))
            return nullptr;
        return page;
    }
    RecordedScreen *recorded() const { return dynamic_cast<RecordedScreen *>(m_nav->top()); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_nav = new Navigator;
        m_context = testContext(Preferences(), m_nav);
        m_nav->push(new RecordedScreen(m_context, "HomePage", {}));
        registerFileScreens();
        RecordedScreen::standIn(kStandIns);
        m_toasts.clear();
        m_overlayAtToast.clear();
        // The test object is the receiver here, which lets cleanup() drop the connection by
        // receiver. The toast object outlives a test, so a connection left behind would record the
        // next test's toasts twice.
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) {
            m_toasts.append(text);
            m_overlayAtToast.append(LoadingOverlay::instance().shown());
        });
    }
    void cleanup()
    {
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        // The navigator goes first, while the screen registry, the installer and the folder on
        // disk are still there.
        delete m_nav;
        ScreenRegistry::unregisterAll();
        PackageInstaller::install(nullptr);
        m_dir.reset();
    }

    // Listing a folder and opening one of its rows.
    void openingARow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("files");  // "name/" is a folder
        QTest::addColumn<QStringList>("shown");  // the rows, in order
        QTest::addColumn<QString>("chosen");     // the row opened
        QTest::addColumn<QString>("target");     // the screen opened; "" for none
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("names");  // the player's items or the pictures, in order
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("subtitles"); // of the item started

        // Hidden files and ".db" files are neither shown nor played.
        QTest::newRow("movie folder: videos in any case, folders first")
            << "Movie" << QStringList{"a.mp4", "B.MKV", "notes.txt", ".hidden.mp4", "x.kv", "x.mp", "sub/", ".git/", "t.db"}
            << QStringList{"sub", "a.mp4", "B.MKV"} << "B.MKV" << "FileVideoPlayer" << ""
            << QStringList{"B.MKV", "a.mp4"} << QStringList{"1", "0"} << 0 << QStringList{};
        // Rows compare numbers by value, giving 1, 2, 10. The player compares text, giving 1, 10,
        // 2, hence ids 0, 2, 1. The chosen 10.mp4 is the last row but starts at 1.
        QTest::newRow("natural order") << "Movie" << QStringList{"10.mp4", "2.mp4", "b/", "A/", "1.mp4"}
                                       << QStringList{"A", "b", "1.mp4", "2.mp4", "10.mp4"} << "10.mp4"
                                       << "FileVideoPlayer" << "" << QStringList{"1.mp4", "10.mp4", "2.mp4"}
                                       << QStringList{"0", "2", "1"} << 1 << QStringList{};
        // The files are created in the order c, a, b, so this row shows that the order of creation
        // has no effect.
        QTest::newRow("b.mkv at 1 of a, b, c") << "Movie" << QStringList{"c.mkv", "a.mkv", "b.mkv"}
                                               << QStringList{"a.mkv", "b.mkv", "c.mkv"} << "b.mkv" << "FileVideoPlayer"
                                               << "" << QStringList{"a.mkv", "b.mkv", "c.mkv"}
                                               << QStringList{"0", "1", "2"} << 1 << QStringList{};
        QTest::newRow("a single video starts at 0") << "Movie" << QStringList{"only.webm", "poster.jpg"}
                                                    << QStringList{"only.webm"} << "only.webm" << "FileVideoPlayer" << ""
                                                    << QStringList{"only.webm"} << QStringList{"0"} << 0 << QStringList{};
        // A subtitle belongs to the video when its name starts with the video's base name and it
        // has a subtitle extension: Film.srt and Film.en.ass match. Other.srt has another name,
        // and .ssa and .txt don't count here. None of them appears as a row.
        QTest::newRow("subtitles by the video's name")
            << "Movie" << QStringList{"Film.mkv", "Film.srt", "Film.en.ass", "Other.srt", "Film.ssa", "Film.txt"}
            << QStringList{"Film.mkv"} << "Film.mkv" << "FileVideoPlayer" << "" << QStringList{"Film.mkv"}
            << QStringList{"0"} << 0 << QStringList{"Film.en.ass", "Film.srt"};
        QTest::newRow("Chinese and spaced names")
            << "Movie" << QStringList{"我的 电影.MKV", "My Movie.mp4", "我的 电影.srt"}
            << QStringList{"My Movie.mp4", "我的 电影.MKV"} << "我的 电影.MKV" << "FileVideoPlayer" << ""
            << QStringList{"My Movie.mp4", "我的 电影.MKV"} << QStringList{"0", "1"} << 1 << QStringList{"我的 电影.srt"};
        // Unlike videos, audio keeps the order of the rows: a.FLAC before B.mp3, with ids 0 and 1.
        // The clip and the cover are not listed in a music folder.
        QTest::newRow("music: audio in listing order")
            << "Music" << QStringList{"B.mp3", "a.FLAC", "clip.mp4", "cover.jpg", "disc/"}
            << QStringList{"disc", "a.FLAC", "B.mp3"} << "B.mp3" << "AudioPlayer" << "" << QStringList{"a.FLAC", "B.mp3"}
            << QStringList{"0", "1"} << 1 << QStringList{};
        // An empty type lists files of all these kinds. The viewer gets only the pictures, so
        // clip.mp4 is missing from its list, and 10.JPG starts at 1 in natural order.
        QTest::newRow("pictures in listing order") << "" << QStringList{"2.png", "10.JPG", "clip.mp4"}
                                                   << QStringList{"2.png", "10.JPG", "clip.mp4"} << "10.JPG"
                                                   << "PhotoSwiper" << "" << QStringList{"2.png", "10.JPG"}
                                                   << QStringList{} << 1 << QStringList{};
        // "mp" is part of "mp4" and "kv" part of "mkv", so a plain substring search in a list of
        // extensions would wrongly accept them. Such files are listed under an empty type but
        // can't be opened.
        QTest::newRow("a fragment of an extension is no kind")
            << "" << QStringList{"x.mp", "x.kv", "cache.db", ".profile"} << QStringList{"x.kv", "x.mp"} << "x.mp" << "" << "Not Support"
            << QStringList{} << QStringList{} << 0 << QStringList{};
        QTest::newRow("unknown extension") << "" << QStringList{"notes.txt"} << QStringList{"notes.txt"} << "notes.txt"
                                           << "" << "Not Support" << QStringList{} << QStringList{} << 0 << QStringList{};
        // A name without an extension is listed, yet opening it gives neither a screen nor the
        // toast that an unknown extension gets.
        QTest::newRow("no extension: nothing happens")
            << "" << QStringList{"README", "clip."} << QStringList{"clip.", "README"} << "README" << "" << ""
            << QStringList{} << QStringList{} << 0 << QStringList{};
        QTest::newRow("a sub-folder opens a browser of it")
            << "Music" << QStringList{"Live 2020/", "a.mp3"} << QStringList{"Live 2020", "a.mp3"} << "Live 2020"
            << "LocalFilesPage" << "" << QStringList{} << QStringList{} << 0 << QStringList{};
    }
    void openingARow()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, files);
        QFETCH(QStringList, shown);
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QFETCH(QString, toast);
        QFETCH(QStringList, names);
        QFETCH(QStringList, ids);
        QFETCH(int, start);
        QFETCH(QStringList, subtitles);

        const QString folder = makeFolder(files);
        QVERIFY(!folder.isEmpty());
        LocalFilesPage *page = open(folder, type);
        QVERIFY(page);
        QCOMPARE(titles(page->ventities()), shown);
        // entities() keeps everything found on disk and ventities() just what is shown. In the
        // first data row that is 9 entries against 3, the hidden, ".db" and unsuitable ones making
        // up the difference.
        QCOMPARE(page->entities().size(), files.size());
        QCOMPARE(page->rows()->rowCount(), shown.size());
        // Listing alone must be silent; this also makes the toast checked below the result of
        // opening the row.
        QVERIFY(m_toasts.isEmpty());

        // The order of the rows was verified above, so a name's position in the expected list is
        // its row number.
        page->openRow(int(shown.indexOf(chosen)));
        QCOMPARE(m_toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        if (target.isEmpty()) {
            QCOMPARE(m_nav->top(), page);
            return;
        }
        // Home, the browser and the opened screen.
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(m_nav->top()->objectName().isEmpty() ? QString(m_nav->top()->metaObject()->className())
                                                      : m_nav->top()->objectName(),
                 target);
        const QString chosenPath = folder + '/' + chosen;
        if (target == "LocalFilesPage") {
            // The sub-folder's browser inherits the type but is no section root, so it won't
            // follow a change of source.
            QCOMPARE(m_nav->topAs<LocalFilesPage>()->args(), (LocalBrowseArgs{chosen, chosenPath, type, false}));
            return;
        }
        const QVariant args = recorded()->args;
        if (target == "PhotoSwiper") {
            const auto photos = args.value<PhotoArgs>();
            // The stored type is compared as well, because value() on a variant of an unrelated
            // type just gives a default object.
            QCOMPARE(args.metaType(), QMetaType::fromType<PhotoArgs>());
            QCOMPARE(photos.sourceKind, QStringLiteral("local"));
            QStringList paths;
            for (const QString &name : names)
                paths.append(folder + '/' + name);
            QCOMPARE(photos.pictures, paths);
            QCOMPARE(photos.startIndex, start);
            QCOMPARE(photos.credential, QString());
            return;
        }
        QCOMPARE(args.metaType(), QMetaType::fromType<PlayerArgs>());
        const auto player = args.value<PlayerArgs>();
        QCOMPARE(player.startIndex, start);
        QCOMPARE(player.credential, QString());
        QStringList gotNames, gotIds;
        for (const ItemPtr &item : player.medias) {
            gotNames.append(item->displayName());
            // A missing id becomes "?", which shows up as a plain mismatch in the comparison
            // below.
            gotIds.append(item->id.value_or("?"));
            QCOMPARE(item->location(), folder + '/' + item->displayName());
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotIds, ids);
        // Ties the start index to the file that was opened: after the player's own sorting, the
        // current item must still be the chosen row.
        QCOMPARE(player.media()->location(), chosenPath);
        QStringList gotSubtitles;
        for (const JSubtitle &subtitle : player.media()->subtitles) {
            gotSubtitles.append(subtitle.title);
            QCOMPARE(subtitle.url, folder + '/' + subtitle.title);
        }
        // The titles are compared in order, so Film.en.ass has to come before Film.srt.
        QCOMPARE(gotSubtitles, subtitles);
    }

    void rowsCarrySizeOrDate()
    {
        const QString folder = makeFolder({"clip.mp4", "Season 1/"});
        QFile big(folder + "/big.mkv");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Resizing sets the length without writing the content. 3 * 1024 * 1024 bytes must read
        // "3MB", so the units are steps of 1024.
        QVERIFY(big.resize(3 * 1024 * 1024));
        big.close();
        LocalFilesPage *page = open(folder, "Movie");
        QVERIFY(page);
        FolderEntryModel *rows = page->rows();
        QCOMPARE(rows->rowCount(), 3);
        auto at = [rows](int row, int role) { return rows->data(rows->index(row), role); };
        QCOMPARE(at(0, FolderEntryModel::TitleRole).toString(), QStringLiteral("Season 1"));
        QCOMPARE(at(0, FolderEntryModel::IsDirRole).toBool(), true);
        // The folder was made moments ago, so its date is today's. Folders show a date in the
        // trailing column where files show a size.
        const QDate today = QDate::currentDate();
        QCOMPARE(at(0, FolderEntryModel::TrailingRole).toString(), today.toString("yyyy-MM-dd"));
        QCOMPARE(at(1, FolderEntryModel::TitleRole).toString(), QStringLiteral("big.mkv"));
        QCOMPARE(at(1, FolderEntryModel::TrailingRole).toString(), QStringLiteral("3MB"));
        QCOMPARE(at(2, FolderEntryModel::TrailingRole).toString(), QStringLiteral("8B"));
        QCOMPARE(at(2, FolderEntryModel::IsDirRole).toBool(), false);
    }

    void unreadableOrEmptyFolder_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("missing folder") << false << QStringList{"Connection Error"};
        QTest::newRow("empty folder") << true << QStringList{};
    }
    // A missing folder still lets the page become ready, with no rows and a single toast; an empty
    // one differs only in staying silent.
    void unreadableOrEmptyFolder()
    {
        QFETCH(bool, exists);
        QFETCH(QStringList, toasts);
        const QString folder = exists ? makeFolder({}) : m_dir->filePath("gone");
        LocalFilesPage *page = open(folder, "Movie");
        QVERIFY(page);
        QVERIFY(page->ventities().isEmpty());
        QCOMPARE(m_toasts, toasts);
        // The overlay is down before a toast shows, and down once the screen is ready.
        QVERIFY(!m_overlayAtToast.contains(true));
        QVERIFY(!LoadingOverlay::instance().shown());
    }

    // The page is opened by hand here, since open() would wait until it is ready and miss the
    // state in between. No event loop runs before the first checks, so they see the listing still
    // pending with the overlay up.
    void overlayWhileListing()
    {
        const QString folder = makeFolder({"a.mp4"});
        m_context.open({"LocalFilesPage", QVariant::fromValue(LocalBrowseArgs{"f", folder, "Movie", false})});
        auto *page = m_nav->topAs<LocalFilesPage>();
        QVERIFY(page);
        QVERIFY(!page->ready());
        QVERIFY(LoadingOverlay::instance().shown());
        QTRY_VERIFY(page->ready());
        QVERIFY(!LoadingOverlay::instance().shown());
    }

    void installerPackage_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("installed") << true << QStringList{"Install Success"};
        QTest::newRow("refused: nothing shown") << false << QStringList{};
    }
    // The package has an upper-case extension, which must be recognised too. Opening it passes the
    // full path to the installer once and leaves the browser on top; a refusal shows no toast.
    void installerPackage()
    {
        QFETCH(bool, success);
        QFETCH(QStringList, toasts);
        QStringList installed;
        // The fake holds a pointer to the local list, so nothing may be installed through it after
        // this test's body ends.
        PackageInstaller::install(std::make_unique<AnsweringInstaller>(success, &installed));
        const QString folder = makeFolder({"App.APK"});
        LocalFilesPage *page = open(folder, "");
        QVERIFY(page);
        page->openRow(0);
        QCOMPARE(installed, QStringList{folder + "/App.APK"});
        QCOMPARE(m_toasts, toasts);
        QCOMPARE(m_nav->top(), page);
    }

    void switchSource_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target"); // "" = nothing opens
        QTest::newRow("movies") << "Movie" << "MoviesSettingPage";
        QTest::newRow("music") << "Music" << "MusicSettingPage";
        QTest::newRow("other") << "Photo" << "";
    }
    void switchSource()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        LocalFilesPage *page = open(makeFolder({}), type, true);
        QVERIFY(page);
        QVERIFY(page->sectionRoot());
        // Only movie and music sections have a settings screen to go to; with another type the
        // call leaves the page where it is.
        page->switchSource();
        if (target.isEmpty()) {
            QCOMPARE(m_nav->top(), page);
            return;
        }
        QCOMPARE(m_nav->top()->objectName(), target);
        QCOMPARE(recorded()->args.value<OriginArgs>().origin, QStringLiteral("player"));
    }

    // A section's first screen follows a change of source by putting the new source's
    // screen in its own place.
    void followsAChangeOfSource_data()
    {
        QTest::addColumn<bool>("movieEvent");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("target"); // "" = stays
        QTest::newRow("movies emby") << true << "Emby" << "MovieHomePage";
        QTest::newRow("music jellyfin") << false << "Jellyfin" << "MusicHomePage";
        QTest::newRow("webdav") << true << "Webdav" << "NetworkFilesPage";
        QTest::newRow("local folder") << false << "LocalFolder" << "LocalFilesPage";
        QTest::newRow("unknown") << true << "Ftp" << "";
    }
    void followsAChangeOfSource()
    {
        QFETCH(bool, movieEvent);
        QFETCH(QString, protocol);
        QFETCH(QString, target);
        LocalFilesPage *page = open(makeFolder({"a.mp4"}), "Movie", true);
        QVERIFY(page);
        m_context.open({"FileVideoPlayer", {}}); // something above it
        NetworkFolder folder;
        folder.name = "New";
        folder.protocol = protocol;
        // The new source says "Music" while the page was opened as "Movie", which shows that a new
        // browser takes its type from the source and not from the page it replaces.
        folder.type = "Music";
        folder.networkAddress = "http://127.0.0.1:5005/dav";
        folder.path = protocol == "LocalFolder" ? makeFolder({}, "new") : "/music";
        folder.userName = "u";
        folder.password = "p";
        // The page has type "Movie" in all the rows, so the rows that publish the music event show
        // that it listens to both.
        if (movieEvent)
            m_context.bus().publish(MovieLineChangeEvent{folder});
        else
            m_context.bus().publish(MusicLineChangeEvent{folder});
        QTest::qWait(20); // events arrive from the event loop
        QCOMPARE(m_nav->depth(), 3);
        QCOMPARE(m_nav->top()->objectName(), QStringLiteral("FileVideoPlayer"));
        Screen *second = m_nav->at(1);
        if (target.isEmpty()) {
            // With a protocol that leads to no screen, the page keeps its place.
            QCOMPARE(second, page);
            return;
        }
        // The old page may be gone by now, so only its address is compared.
        QVERIFY(second != page);
        if (target == "LocalFilesPage") {
            auto *local = qobject_cast<LocalFilesPage *>(second);
            QVERIFY(local);
            // The replacement is a section root itself and so can follow the next change.
            QCOMPARE(local->args(), (LocalBrowseArgs{"New", *folder.path, "Music", true}));
            return;
        }
        QCOMPARE(second->objectName(), target);
        const QVariant args = static_cast<RecordedScreen *>(second)->args;
        if (target == "MovieHomePage")
            QCOMPARE(args.value<NetworkFolder>(), folder);
        // Each home screen is opened its own way: the movie one receives the whole source, the
        // music one no arguments at all.
        if (target == "MusicHomePage")
            QVERIFY(!args.isValid());
        // The source's fields are carried over to the browse arguments one by one, with a charset
        // header added and the root flag set.
        if (target == "NetworkFilesPage")
            QCOMPARE(args.value<WebdavBrowseArgs>(),
                     (WebdavBrowseArgs{"http://127.0.0.1:5005/dav", "u", "p", {{"accept-charset", "utf-8"}}, "New",
                                       "/music", "Music", true}));
    }

    void onlyASectionRootFollows()
    {
        LocalFilesPage *page = open(makeFolder({}), "Movie", false);
        QVERIFY(page);
        NetworkFolder folder;
        folder.protocol = "Emby";
        m_context.bus().publish(MovieLineChangeEvent{folder});
        // The same event replaces a root page in the "movies emby" row. Without the wait the check
        // would pass before the event had been delivered and prove nothing.
        QTest::qWait(20);
        QCOMPARE(m_nav->top(), page);
    }
};

QTEST_MAIN(LocalFilesPageTest)
#include "LocalFilesPageTest.moc"
