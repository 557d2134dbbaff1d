#include "MediaClips.h"
#include "TestContext.h"
#include "TestPictures.h"
#include "WebdavTestServer.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "common/ServerRecords.h"
#include "common/SourceRoutes.h"
#include "components/ChoiceDialog.h"
#include "files/FileScreens.h"
#include "files/network/NetworkFilesPage.h"
#include "files/players/AudioPlayer.h"
#include "files/players/FileVideoPlayer.h"
#include "files/players/PlayerScreens.h"
#include "files/photo/PhotoSwiper.h"
#include "platform/image/ImageFetcher.h"
#include "platform/image/ImageRegistry.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "files/webdav/WebdavAddPage.h"
#include "files/webdav/WebdavEditPage.h"
#include "files/webdav/WebdavListPage.h"
#include "files/webdav/WebdavSelectFolderPage.h"
#include "setting/SettingScreens.h"
#include "setting/sources/SourceSettingPage.h"
#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include "RecordedScreen.h"

#include <QtTest>

namespace {

const QString kUser = QStringLiteral("viewer");
const QString kPassword = QStringLiteral("se:cr@t");
const QString kCredential = QString::fromLatin1(QByteArray("viewer:se:cr@t").toBase64());

const QStringList kStandIns = {"FileVideoPlayer", "AudioPlayer", "PhotoSwiper", "InstallDialog"};

void touch(const QString &path, int size = 3)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
}

QStringList namesOf(const ItemList &items)
{
    QStringList out;
    for (const ItemPtr &item : items)
        out.append(item->displayName());
    return out;
}

} // namespace

class WebdavScreensTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_served;
    std::unique_ptr<WebdavTestServer> m_rclone;
    std::unique_ptr<WebdavTestServer> m_apache;
    WebdavTestServer *m_server = nullptr; // the one the current test speaks to
    std::unique_ptr<QTemporaryDir> m_dir;
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;
    bool m_passwordChanged = false; // the current server's, to restore

    QString address() const { return m_server->address(); }
    NetworkFolder serverEntry(const QString &name, const QString &password = kPassword) const
    {
        NetworkFolder entry;
        entry.name = name;
        entry.networkAddress = address();
        entry.path = QString();
        entry.userName = kUser;
        entry.password = password;
        entry.protocol = QStringLiteral("Webdav");
        return entry;
    }
    RecordedScreen *recorded() const { return dynamic_cast<RecordedScreen *>(m_nav->top()); }

    NetworkFilesPage *browse(const QString &path, const QString &type, const QString &password = kPassword)
    {
        m_context.open({"NetworkFilesPage",
                        QVariant::fromValue(WebdavBrowseArgs{address() + '/', kUser, password,
                                                             {{"accept-charset", "utf-8"}}, "Shelf", path, type, true})});
        auto *page = m_nav->topAs<NetworkFilesPage>();
        if (!page || !QTest::qWaitFor([page] { return page->ready(); }, 15000))
            return nullptr;
        return page;
    }
    int rowOf(NetworkFilesPage *page, const QString &name) const
    {
        for (int i = 0; i < page->ventities().size(); ++i) {
            if (page->ventities().at(i).name == name)
                return i;
        }
        return -1;
    }

    void bothServers()
    {
        QTest::addColumn<bool>("apache");
        QTest::newRow("rclone") << false;
        QTest::newRow("apache") << true;
    }
    void useServer()
    {
        QFETCH(bool, apache);
        m_server = apache ? m_apache.get() : m_rclone.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString root = m_served.filePath("root");
        for (const char *name : {"Films/Film #2 中文.mkv", "Films/Film #2 中文.srt", "Films/Film #2 中文.ssa",
                                 "Films/Other.srt", "Films/a film.mp4", "Films/.hidden.mkv", "Films/Thumbs.db",
                                 "Films/notes.txt", "Films/Setup.APK", "Films/tool.apk", "Films/Empty/.keep",
                                 "Songs/b.mp3", "Songs/a.flac", "Songs/cover.jpg", "Deep/One/Two/x.mkv"})
            touch(root + '/' + QString::fromUtf8(name));
        // Real media for the players, under names that need encoding.
        QDir().mkpath(root + "/Media");
        QFile::copy(MediaClips::testPattern(2), root + QString::fromUtf8("/Media/clip #1 中文.ts"));
        QFile::copy(MediaClips::make("tone.wav", {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"}),
                    root + "/Media/tone [a].wav");
        TestPictures::write(root + "/Media", "photo 100%.png", {64, 32}, Qt::red, Qt::blue);
        QString error;
        m_rclone = WebdavTestServer::start(WebdavTestServer::Kind::Rclone, root, kUser, kPassword, &error);
        QVERIFY2(m_rclone, qPrintable(error));
        m_apache = WebdavTestServer::start(WebdavTestServer::Kind::Apache, root, kUser, kPassword, &error);
        QVERIFY2(m_apache, qPrintable(error));
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(m_context, "Settings", {}));
        registerFileScreens();
        RecordedScreen::standIn(kStandIns);
        m_server = m_rclone.get();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        if (m_passwordChanged) {
            m_passwordChanged = false;
            QVERIFY(m_server->setPassword(kPassword));
        }
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        ScreenRegistry::unregisterAll();
        m_prefs = Preferences();
        m_dir.reset();
    }

    void addressForming_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("host and port") << "http://" << "192.168.0.122:5005" << "http://192.168.0.122:5005" << "";
        QTest::newRow("dav folder, https") << "https://" << "192.168.0.122:5005/dav/movies/"
                                           << "https://192.168.0.122:5005/dav" << "/movies";
        QTest::newRow("typed scheme wins") << "https://" << "http://nas:5005/dav" << "http://nas:5005/dav" << "";
        QTest::newRow("one trailing slash") << "http://" << "nas/dav/" << "http://nas/dav" << "";
        QTest::newRow("webdav path") << "http://" << "nas/webdav/a/b" << "http://nas/webdav" << "/a/b";
    }
    void addressForming()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, typed);
        QFETCH(QString, url);
        QFETCH(QString, path);
        QCOMPARE(WebdavAddPage::formAddress(scheme, typed), (WebdavAddPage::Address{url, path}));
    }

    void addPageChecksAndTests_data()
    {
        QTest::addColumn<QString>("typed"); // "@": the test server's address without its scheme
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("toast"); // empty: saved
        QTest::newRow("no address") << " " << kUser << kPassword << "Url Can Not Be Null";
        QTest::newRow("no user") << "@" << " " << kPassword << "UserName Can Not Be Null";
        QTest::newRow("no password") << "@" << kUser << "" << "Password Can Not Be Null";
        QTest::newRow("refused") << "@" << kUser << "wrong" << "Wrong user name or password";
        QTest::newRow("nothing listens") << "127.0.0.1:9/dav" << kUser << kPassword << "Connect Failed";
        QTest::newRow("saved") << "@" << kUser << kPassword << "";
    }
    void addPageChecksAndTests()
    {
        QFETCH(QString, typed);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, toast);
        std::optional<QVariant> result;
        m_context.open({"WebdavAddPage", {}}, [&](const QVariant &r) { result = r; });
        auto *page = m_nav->topAs<WebdavAddPage>();
        QVERIFY(page);
        page->setProperty("name", "  ");
        page->setProperty("address", typed == "@" ? address().mid(7) + "/ " : typed);
        page->setProperty("userName", user);
        page->setProperty("password", password);
        page->save();
        if (!toast.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(m_toasts, QStringList{toast}, 5000);
            QCOMPARE(m_nav->top(), page);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        NetworkFolder expected = serverEntry(address()); // an empty name is the formed address
        QCOMPARE(result->value<NetworkFolder>(), expected);
        QVERIFY(m_toasts.isEmpty());
    }

    // An empty list opens the add screen by itself; the saved server opens at once; a
    // folder two levels down is picked, which closes every folder screen and the list.
    void pickAFolderTwoLevelsDown_data() { bothServers(); }
    void pickAFolderTwoLevelsDown()
    {
        useServer();
        std::optional<QVariant> result;
        m_context.open({"WebdavListPage", {}}, [&](const QVariant &r) { result = r; });
        auto *list = m_nav->topAs<WebdavListPage>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<WebdavAddPage>(), 3000);
        auto *add = m_nav->topAs<WebdavAddPage>();
        add->setProperty("name", "NAS");
        add->setProperty("address", address());
        add->setProperty("userName", kUser);
        add->setProperty("password", kPassword);
        add->save();

        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<WebdavSelectFolderPage>(), 5000);
        const QList<NetworkFolder> stored{serverEntry("NAS")};
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav), std::optional(stored));
        auto *top = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(top->ready(), 5000);
        QVERIFY(top->showsRoot());
        QStringList names = top->names();
        names.sort();
        QCOMPARE(names, (QStringList{"Deep", "Films", "Media", "Songs"}));
        top->openFolder(int(top->names().indexOf("Deep")));
        auto *deep = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(deep != top && deep->ready(), 5000);
        QVERIFY(!deep->showsRoot());
        QCOMPARE(deep->names(), QStringList{"One"});
        deep->openFolder(0);
        auto *one = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(one != deep && one->ready(), 5000);
        QCOMPARE(one->names(), QStringList{"Two"});
        one->selectFolder(0);

        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 3000);
        QCOMPARE(m_nav->depth(), 1);
        NetworkFolder picked = serverEntry("Two");
        picked.path = "/Deep/One/Two/";
        QCOMPARE(result->value<NetworkFolder>(), picked);
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav), std::optional(stored));
    }

    void serverListLimitsAndMenu()
    {
        QList<NetworkFolder> full;
        for (int i = 0; i < WebdavListPage::kMaxEntries; ++i)
            full.append(serverEntry(QString::number(i), "wrong"));
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, full);
        m_context.open({"WebdavListPage", {}});
        auto *list = m_nav->topAs<WebdavListPage>();
        QCOMPARE(list->names().size(), 50);
        list->addServer();
        QCOMPARE(m_toasts, QStringList{"Limit 50"});
        QCOMPARE(m_nav->top(), list);

        list->openEntry(3); // refused credentials: said so, and the edit offered
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts.size(), 2, 10000);
        QCOMPARE(m_toasts.last(), QStringLiteral("Wrong user name or password"));
        QVERIFY(m_nav->topAs<ChoiceDialog>());
        m_nav->pop();
        QCOMPARE(m_nav->top(), list);

        list->openEntryMenu(0);
        auto *menu = m_nav->topAs<ChoiceDialog>();
        QVERIFY(menu);
        QCOMPARE(menu->labels(), (QStringList{"Rename", "Delete", "Edit"}));
        menu->choose(1);
        full.removeFirst();
        QCOMPARE(list->entries(), full);
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav), std::optional(full));
    }

    // A server whose folder holds files only: its own folder can still be picked.
    void rootOfAFolderWithoutSubFolders()
    {
        WebdavFolderArgs args{{address(), kUser, kPassword, {}, 5000, 5000, 5000}, "Songs", "/Songs", true};
        m_context.open({"WebdavSelectFolderPage", QVariant::fromValue(args)});
        auto *page = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(page->ready(), 5000);
        QVERIFY(page->names().isEmpty());
        QVERIFY(page->showsRoot());
        std::optional<SelectNetworkFolderEvent> picked;
        const Subscription s = EventBus::instance().subscribe<SelectNetworkFolderEvent>(
            [&](const SelectNetworkFolderEvent &e) { picked = e; });
        page->selectRoot();
        QTRY_VERIFY(picked);
        QCOMPARE(picked->path, QStringLiteral("/Songs"));
        QCOMPARE(picked->name, QStringLiteral("Songs"));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // A folder screen turned away: the same offer; the edited server is stored and the
    // folder read again with it.
    void folderPickerRefused()
    {
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, {serverEntry("NAS", "stale")});
        WebdavFolderArgs args{{address(), kUser, "stale", {}, 5000, 5000, 5000}, "NAS", "", true};
        m_context.open({"WebdavSelectFolderPage", QVariant::fromValue(args)});
        auto *page = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<ChoiceDialog>(), 5000);
        QCOMPARE(m_toasts, QStringList{"Wrong user name or password"});
        QVERIFY(!page->showsRoot());
        m_nav->topAs<ChoiceDialog>()->choose(0);
        auto *form = m_nav->topAs<WebdavAddPage>();
        QVERIFY(form);
        form->setProperty("password", kPassword);
        form->save();
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->top(), page, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(page->names().contains("Deep"), 5000);
        QVERIFY(page->showsRoot());
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav),
                 std::optional(QList<NetworkFolder>{serverEntry("NAS")}));
    }

    void browserListsAndOpens()
    {
        NetworkFilesPage *page = browse("/Films/", "Movie");
        QVERIFY(page);
        QStringList shown;
        for (const WebdavEntry &entry : page->ventities())
            shown.append(entry.name);
        shown.sort();
        QCOMPARE(shown, (QStringList{"Empty", "Film #2 中文.mkv", "a film.mp4"}));
        const int film = rowOf(page, "Film #2 中文.mkv");
        QCOMPARE(page->rows()->data(page->rows()->index(film), FolderEntryModel::TrailingRole).toString(), "3B");
        QCOMPARE(page->rows()->data(page->rows()->index(rowOf(page, "Empty")), FolderEntryModel::TrailingRole).toString(),
                 QDate::currentDate().toString("yyyy-MM-dd"));

        page->openRow(film);
        RecordedScreen *player = recorded();
        QVERIFY(player && player->objectName() == "FileVideoPlayer");
        const auto args = player->args.value<PlayerArgs>();
        QCOMPARE(namesOf(args.medias), (QStringList{"Film #2 中文.mkv", "a film.mp4"}));
        QCOMPARE(args.startIndex, 0);
        QCOMPARE(args.credential, kCredential);
        const ItemPtr chosen = args.media();
        QCOMPARE(chosen->playUrl, address() + "/Films/Film%20%232%20%E4%B8%AD%E6%96%87.mkv");
        QStringList subtitles;
        for (const JSubtitle &subtitle : chosen->subtitles)
            subtitles.append(subtitle.title + " " + subtitle.url.mid(address().size()));
        subtitles.sort();
        QCOMPARE(subtitles, (QStringList{"Film #2 中文.srt /Films/Film%20%232%20%E4%B8%AD%E6%96%87.srt",
                                         "Film #2 中文.ssa /Films/Film%20%232%20%E4%B8%AD%E6%96%87.ssa"}));
        player->close();

        page->openRow(rowOf(page, "a film.mp4"));
        QCOMPARE(recorded()->args.value<PlayerArgs>().startIndex, 1);
        recorded()->close();

        page->openRow(rowOf(page, "Empty"));
        auto *sub = m_nav->topAs<NetworkFilesPage>();
        QVERIFY(sub != page);
        QCOMPARE(sub->args().path, QStringLiteral("/Films/Empty/"));
        QVERIFY(!sub->sectionRoot());
    }

    void browserOtherKinds()
    {
        // Every file shows in a folder of no section type; packages go by their exact
        // extension, and a file of no kind does nothing.
        NetworkFilesPage *page = browse("/Films", "");
        QVERIFY(page);
        page->openRow(rowOf(page, "Setup.APK"));
        page->openRow(rowOf(page, "notes.txt"));
        QCOMPARE(m_nav->top(), page);
        QVERIFY(m_toasts.isEmpty());
        page->openRow(rowOf(page, "tool.apk"));
        QCOMPARE(recorded()->objectName(), QStringLiteral("InstallDialog"));
        QCOMPARE(recorded()->args.value<InstallArgs>(), (InstallArgs{address() + "/Films/tool.apk", kCredential}));
        recorded()->close();

        NetworkFilesPage *songs = browse("/Songs", "Music");
        QVERIFY(songs);
        QCOMPARE(songs->ventities().size(), 2);
        songs->openRow(rowOf(songs, "b.mp3"));
        const auto args = recorded()->args.value<PlayerArgs>();
        QCOMPARE(recorded()->objectName(), QStringLiteral("AudioPlayer"));
        QCOMPARE(args.media()->displayName(), QStringLiteral("b.mp3"));
        QCOMPARE(args.medias.size(), 2);
    }

    // The real players and the picture loader reach files whose names need encoding, on
    // a server that refuses requests without the Authorization header.
    void serverFilesReallyOpen_data() { bothServers(); }
    void serverFilesReallyOpen()
    {
        useServer();
        m_context.createEngine = [](QObject *parent) -> MediaEngine * {
            return new MpvMediaEngine(MpvMediaEngine::Options{MpvOutput::Headless, {}}, parent);
        };
        registerPlayerScreens();
        registerFileScreens(); // the real photo viewer in place of its stand-in
        NetworkFilesPage *page = browse("/Media/", "");
        QVERIFY(page);

        page->openRow(rowOf(page, QString::fromUtf8("clip #1 中文.ts")));
        auto *video = m_nav->topAs<FileVideoPlayer>();
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(video->engine()->position() > 200, 20000);
        video->close();

        page->openRow(rowOf(page, "tone [a].wav"));
        auto *audio = m_nav->topAs<AudioPlayer>();
        QVERIFY(audio);
        QTRY_VERIFY_WITH_TIMEOUT(audio->engine()->position() > 200, 20000);
        QVERIFY(!audio->failed());
        audio->close();

        page->openRow(rowOf(page, "photo 100%.png"));
        auto *photos = m_nav->topAs<PhotoSwiper>();
        QVERIFY(photos);
        const auto set = ImageRegistry::find(photos->pictures().at(0).path().section('/', 1, 1));
        QVERIFY(set);
        QFuture<LoadedImage> loading = ImageFetcher::fetch(QUrl(set->locations.at(0)), set->headers, {64, 64});
        QTRY_VERIFY_WITH_TIMEOUT(loading.isFinished(), 10000);
        QVERIFY2(loading.result().error.isEmpty(), qPrintable(loading.result().error));
        QCOMPARE(loading.result().image.pixelColor(8, 8), QColor(Qt::red));
    }

    void browserUnreachable()
    {
        m_context.open({"NetworkFilesPage", QVariant::fromValue(WebdavBrowseArgs{"http://127.0.0.1:9/dav", kUser, kPassword,
                                                                                 {}, "Shelf", "/", "Movie", true})});
        auto *page = m_nav->topAs<NetworkFilesPage>();
        QTRY_VERIFY_WITH_TIMEOUT(page->ready(), 15000);
        QCOMPARE(m_toasts, QStringList{"Connection Error"});
        QCOMPARE(m_nav->top(), page);
        QVERIFY(page->ventities().isEmpty());
    }

    // The server's password changed: the section's browser says so and offers the edit; the
    // edit is checked like an add, stored in place of the server and of every source made
    // from it, the chosen one too, and the folder is read again. Back from the form first
    // leaves every stored value as it was.
    void passwordChangedIsEditedInPlace_data() { bothServers(); }
    void passwordChangedIsEditedInPlace()
    {
        useServer();
        const QString changed = QStringLiteral("n3w:pässword");
        const NetworkFolder server = serverEntry("NAS");
        NetworkFolder source = serverEntry("Films");
        source.path = "/Films/";
        source.type = "Movie";
        NetworkFolder local;
        local.name = "Disk";
        local.path = m_dir->path();
        local.protocol = "LocalFolder";
        local.type = "Movie";
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, {server});
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersMovie, {local, source});
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, source);
        const auto stored = [this] {
            QList<std::optional<QString>> values;
            for (const QString &key : {PrefKeys::cachedNetworkFoldersWebdav, PrefKeys::cachedNetworkFoldersMovie,
                                       PrefKeys::cachedMovieNetworkFolder, PrefKeys::cachedNetworkFoldersMusic,
                                       PrefKeys::cachedMusicNetworkFolder})
                values.append(m_prefs.getRaw(key));
            return values;
        };
        const auto before = stored();
        QString error;
        QVERIFY2(m_server->setPassword(changed, &error), qPrintable(error));
        m_passwordChanged = true;

        const auto refusedBrowser = [this]() -> WebdavAddPage * {
            const NetworkFolder chosen = *NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder);
            m_context.open(SourceRoutes::sectionRoot(chosen, MediaSection::Movies));
            if (!QTest::qWaitFor([this] { return m_nav->topAs<ChoiceDialog>() != nullptr; }, 10000))
                return nullptr;
            auto *offer = m_nav->topAs<ChoiceDialog>();
            if (offer->labels() != QStringList{"Edit Server"} || offer->marked() != 0)
                return nullptr;
            offer->choose(0);
            return m_nav->topAs<WebdavAddPage>();
        };
        WebdavAddPage *form = refusedBrowser();
        QVERIFY(form);
        QCOMPARE(m_toasts, QStringList{"Wrong user name or password"});
        QCOMPARE(form->property("name").toString(), QStringLiteral("NAS")); // the server's, not the source's
        QCOMPARE(form->property("address").toString(), address());
        QCOMPARE(form->property("userName").toString(), kUser);
        m_nav->pop();
        QVERIFY(m_nav->topAs<NetworkFilesPage>());
        QCOMPARE(stored(), before);
        m_nav->pop();

        form = refusedBrowser();
        QVERIFY(form);
        form->save(); // the stored password is the refused one
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts.size(), 3, 5000);
        QCOMPARE(m_toasts.last(), QStringLiteral("Wrong user name or password"));
        QCOMPARE(m_nav->top(), form);
        form->setProperty("password", changed);
        form->save();

        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<NetworkFilesPage>(), 5000);
        auto *browser = m_nav->topAs<NetworkFilesPage>();
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(browser, "a film.mp4") >= 0, 5000);
        QCOMPARE(m_toasts.size(), 3);
        QCOMPARE(m_nav->depth(), 2);
        browser->openRow(rowOf(browser, "a film.mp4"));
        QCOMPARE(recorded()->args.value<PlayerArgs>().credential,
                 QString::fromLatin1((kUser + ':' + changed).toUtf8().toBase64()));

        NetworkFolder editedServer = server;
        editedServer.password = changed;
        NetworkFolder editedSource = source;
        editedSource.password = changed;
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav),
                 std::optional(QList<NetworkFolder>{editedServer}));
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersMovie),
                 std::optional(QList<NetworkFolder>{local, editedSource}));
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(editedSource));
        QVERIFY(!m_prefs.getRaw(PrefKeys::cachedNetworkFoldersMusic));
    }

    // The password changed; the refusal is declined and the server mended from the server
    // list, reached from the section's own source settings. Choosing the source's card then
    // stores what the list stored, not the settings' copy read when they opened; Back to the
    // folder instead reads it again with the mended account.
    void serverListEditReachesTheSection_data()
    {
        QTest::addColumn<bool>("apache");
        QTest::addColumn<bool>("choose");
        QTest::newRow("rclone, the source's card chosen") << false << true;
        QTest::newRow("rclone, back to the folder") << false << false;
        QTest::newRow("apache, the source's card chosen") << true << true;
    }
    void serverListEditReachesTheSection()
    {
        useServer();
        QFETCH(bool, choose);
        registerSettingScreens();
        const QString changed = QStringLiteral("n3w:pässword");
        NetworkFolder server = serverEntry("NAS");
        NetworkFolder source = serverEntry("Films");
        source.path = "/Films/";
        source.type = "Movie";
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, {server});
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersMovie, {source});
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, source);
        QString error;
        QVERIFY2(m_server->setPassword(changed, &error), qPrintable(error));
        m_passwordChanged = true;

        m_context.open(SourceRoutes::sectionRoot(source, MediaSection::Movies));
        auto *browser = m_nav->topAs<NetworkFilesPage>();
        QVERIFY(browser);
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<ChoiceDialog>(), 10000);
        m_nav->pop(); // the offer declined: the folder shows nothing
        QVERIFY(browser->ready());
        QVERIFY(browser->ventities().isEmpty());

        browser->switchSource();
        auto *settings = m_nav->topAs<SourceSettingPage>();
        QVERIFY(settings);
        settings->addSource();
        m_nav->topAs<ChoiceDialog>()->choose(0);
        auto *list = m_nav->topAs<WebdavListPage>();
        QVERIFY(list);
        list->openEntryMenu(0);
        m_nav->topAs<ChoiceDialog>()->choose(2);
        auto *form = m_nav->topAs<WebdavAddPage>();
        QVERIFY(form);
        form->setProperty("password", changed);
        form->save();
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->top(), list, 5000);
        m_nav->pop(); // Back from the list adds nothing
        QCOMPARE(m_nav->top(), settings);
        if (choose)
            settings->chooseSource(0);
        else
            m_nav->pop();

        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<NetworkFilesPage>()
                                     && rowOf(m_nav->topAs<NetworkFilesPage>(), "a film.mp4") >= 0,
                                 10000);
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->topAs<NetworkFilesPage>()->args().password, changed);
        QCOMPARE(m_toasts, QStringList{"Wrong user name or password"}); // the first refusal only
        server.password = changed;
        source.password = changed;
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav),
                 std::optional(QList<NetworkFolder>{server}));
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersMovie),
                 std::optional(QList<NetworkFolder>{source}));
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(source));
    }

    // The account edited while a folder screen lay below: the folders opened from it speak
    // with the new account.
    void folderPickerFollowsAnEditMadeElsewhere()
    {
        WebdavFolderArgs args{{address(), kUser, kPassword, {}, 5000, 5000, 5000}, "NAS", "", true};
        m_context.open({"WebdavSelectFolderPage", QVariant::fromValue(args)});
        auto *page = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(page->ready(), 5000);
        QString error;
        QVERIFY2(m_server->setPassword("changed", &error), qPrintable(error));
        m_passwordChanged = true;
        bool told = false;
        const Subscription s = EventBus::instance().subscribe<ServerAccountEditedEvent>(
            [&](const ServerAccountEditedEvent &) { told = true; });
        ServerRecords::follow(m_context, serverEntry("NAS"), serverEntry("NAS", "changed"));
        QTRY_VERIFY(told);
        page->openFolder(int(page->names().indexOf("Deep")));
        auto *deep = m_nav->topAs<WebdavSelectFolderPage>();
        QVERIFY(deep && deep != page);
        QTRY_VERIFY_WITH_TIMEOUT(deep->ready(), 5000);
        QCOMPARE(deep->names(), QStringList{"One"});
        QVERIFY(m_toasts.isEmpty());
    }

    // The server list lies under a folder screen whose refusal mended the account: back on
    // top, a rename writes the mended entry, not the list's older copy.
    void serverListRereadsAnEditMadeAbove()
    {
        NetworkFolder stale = serverEntry("NAS", "old");
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, {stale});
        m_context.open({"WebdavListPage", {}});
        auto *list = m_nav->topAs<WebdavListPage>();
        QVERIFY(list);
        m_nav->push(new RecordedScreen(m_context, "WebdavSelectFolderPage", {}));
        ServerRecords::follow(m_prefs, stale, serverEntry("NAS"));
        m_nav->pop();
        QCOMPARE(list->entries(), QList<NetworkFolder>{serverEntry("NAS")});
        list->openEntryMenu(0);
        m_nav->topAs<ChoiceDialog>()->choose(0);
        auto *rename = m_nav->topAs<WebdavEditPage>();
        QVERIFY(rename);
        rename->setName("Home NAS");
        rename->save();
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav),
                 std::optional(QList<NetworkFolder>{serverEntry("Home NAS")}));
    }

    // The password changed while the folder was open: the player that cannot open the file
    // gives way to the same message and offer.
    void playerOnARefusedServer_data() { bothServers(); }
    void playerOnARefusedServer()
    {
        useServer();
        NetworkFilesPage *page = browse("/Films/", "Movie");
        QVERIFY(page);
        QString error;
        QVERIFY2(m_server->setPassword("changed", &error), qPrintable(error));
        m_passwordChanged = true;
        page->openRow(rowOf(page, "a film.mp4"));
        QCOMPARE(recorded()->objectName(), QStringLiteral("FileVideoPlayer"));
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<ChoiceDialog>(), 10000);
        QCOMPARE(m_toasts, QStringList{"Wrong user name or password"});
        QCOMPARE(m_nav->depth(), 3); // the settings, the browser, the offer
        m_nav->pop();
        QCOMPARE(m_nav->top(), page);
    }

    // From the server list: a refused entry offers its edit, the menu's Edit is the same
    // form; a cancelled edit changes nothing, a saved one takes the entry's place and the
    // server opens on its folders.
    void serverListEditsInPlace()
    {
        NetworkFolder stale = serverEntry("NAS", "old");
        stale.path = "/Films";
        NetworkFolder other = serverEntry("Other", "other");
        other.userName = "guest"; // another account on the same server: not followed
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, {stale, other});
        const auto before = m_prefs.getRaw(PrefKeys::cachedNetworkFoldersWebdav);
        m_context.open({"WebdavListPage", {}});
        auto *list = m_nav->topAs<WebdavListPage>();

        list->openEntryMenu(0);
        m_nav->topAs<ChoiceDialog>()->choose(2);
        auto *form = m_nav->topAs<WebdavAddPage>();
        QVERIFY(form);
        QCOMPARE(form->property("address").toString(), address());
        m_nav->pop();
        QCOMPARE(m_nav->top(), list);
        QCOMPARE(m_prefs.getRaw(PrefKeys::cachedNetworkFoldersWebdav), before);

        list->openEntry(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<ChoiceDialog>(), 10000);
        m_nav->topAs<ChoiceDialog>()->choose(0);
        form = m_nav->topAs<WebdavAddPage>();
        QVERIFY(form);
        form->setProperty("password", kPassword);
        form->save();
        QTRY_COMPARE_WITH_TIMEOUT(m_nav->top(), list, 5000);
        NetworkFolder mended = stale;
        mended.password = kPassword;
        QCOMPARE(list->entries(), (QList<NetworkFolder>{mended, other}));
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav),
                 std::optional(QList<NetworkFolder>{mended, other}));
        QCOMPARE(list->focusIndex(), 0);

        list->openEntry(0);
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<WebdavSelectFolderPage>(), 5000);
        auto *folders = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(folders->ready(), 5000);
        QVERIFY(folders->names().contains("Empty"));
    }
};

QTEST_MAIN(WebdavScreensTest)
#include "WebdavScreensTest.moc"
