#include "WebdavScreensFixture.h"

#include "components/ChoiceDialog.h"
#include "files/players/AudioPlayer.h"
#include "files/players/FileVideoPlayer.h"
#include "files/players/PlayerScreens.h"
#include "files/photo/PhotoSwiper.h"
#include "platform/image/ImageFetcher.h"
#include "platform/image/ImageRegistry.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "files/webdav/WebdavAddPage.h"
#include "files/webdav/WebdavListPage.h"
#include "files/webdav/WebdavSelectFolderPage.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

namespace {

// The user name and password joined by a colon and encoded in Base64, the form that HTTP Basic
// authentication sends. The second colon belongs to the password.
const QString kCredential = QString::fromLatin1(QByteArray("viewer:se:cr@t").toBase64());

QStringList namesOf(const ItemList &items)
{
    QStringList out;
    for (const ItemPtr &item : items)
        out.append(item->displayName());
    return out;
}

} // namespace

// The WebDAV screens: adding a server, picking its folders, browsing and opening its files.
class WebdavScreensTest : public WebdavScreensFixture
{
    Q_OBJECT

private Q_SLOTS:
    void addressForming_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::newRow("host and port") << "http://" << "192.168.0.122:5005" << "http://192.168.0.122:5005" << "";
        QTest::newRow("dav folder, https") << "https://" << "192.168.0.122:5005/dav/movies/"
                                           << "https://192.168.0.122:5005/dav" << "/movies";
        // The chosen scheme is only a default: one typed into the address replaces it and is not
        // doubled.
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

    // The first three rows fail on a blank field, where a lone space counts as blank too. The next
    // two pass those checks and fail when the server is contacted, with different messages for a
    // refused login and a failed connection.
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
        // A name of spaces only counts as empty, so the saved entry is expected to carry the
        // address as its name.
        page->setProperty("name", "  ");
        page->setProperty("address", typed == "@" ? address().mid(7) + "/ " : typed);
        page->setProperty("userName", user);
        page->setProperty("password", password);
        page->save();
        if (!toast.isEmpty()) {
            // Comparing the whole list also proves that no second toast was shown. The page must
            // stay on top so that the user can correct the input.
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
        // The add page is awaited because the empty list opens it without any action from the
        // test.
        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<WebdavAddPage>(), 3000);
        auto *add = m_nav->topAs<WebdavAddPage>();
        add->setProperty("name", "NAS");
        add->setProperty("address", address());
        add->setProperty("userName", kUser);
        add->setProperty("password", kPassword);
        add->save();

        QTRY_VERIFY_WITH_TIMEOUT(m_nav->topAs<WebdavSelectFolderPage>(), 5000);
        const QList<NetworkFolder> stored{serverEntry("NAS")};
        // The server is stored as soon as it is saved, with an empty path and before any folder is
        // picked.
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav), std::optional(stored));
        auto *top = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(top->ready(), 5000);
        QVERIFY(top->showsRoot());
        // Only this copy is sorted, since the servers' listing order is not part of the test. The
        // index passed to openFolder below comes from the page's own unsorted names.
        QStringList names = top->names();
        names.sort();
        QCOMPARE(names, (QStringList{"Deep", "Films", "Media", "Songs"}));
        top->openFolder(int(top->names().indexOf("Deep")));
        auto *deep = m_nav->topAs<WebdavSelectFolderPage>();
        // The comparison with top matters: without it, a tap that opened nothing would pass,
        // because the old page is ready already.
        QTRY_VERIFY_WITH_TIMEOUT(deep != top && deep->ready(), 5000);
        QVERIFY(!deep->showsRoot());
        QCOMPARE(deep->names(), QStringList{"One"});
        deep->openFolder(0);
        auto *one = m_nav->topAs<WebdavSelectFolderPage>();
        QTRY_VERIFY_WITH_TIMEOUT(one != deep && one->ready(), 5000);
        QCOMPARE(one->names(), QStringList{"Two"});
        // Picks the row "Two" from its parent's listing, without opening that folder first.
        one->selectFolder(0);

        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 3000);
        // Only the "Settings" screen pushed by init is left, so the list and all three folder
        // pages have closed.
        QCOMPARE(m_nav->depth(), 1);
        NetworkFolder picked = serverEntry("Two");
        // The pick takes the folder's name and its full path with a closing slash. The stored
        // server entry stays as it was, as the last comparison shows.
        picked.path = "/Deep/One/Two/";
        QCOMPARE(result->value<NetworkFolder>(), picked);
        QCOMPARE(NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav), std::optional(stored));
    }

    // Fills the list to its limit in the store before opening it. All entries carry a wrong
    // password, so that opening any of them is refused by the server.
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
        // At the limit the add page is not opened; the toast is the only reaction and the list
        // stays on top.
        QCOMPARE(m_toasts, QStringList{"Limit 50"});
        QCOMPARE(m_nav->top(), list);

        list->openEntry(3); // refused credentials: said so, and the edit offered
        // The count is two because the limit toast from above is still in the list.
        QTRY_COMPARE_WITH_TIMEOUT(m_toasts.size(), 2, 10000);
        QCOMPARE(m_toasts.last(), QStringLiteral("Wrong user name or password"));
        QVERIFY(m_nav->topAs<ChoiceDialog>());
        m_nav->pop();
        QCOMPARE(m_nav->top(), list);

        list->openEntryMenu(0);
        auto *menu = m_nav->topAs<ChoiceDialog>();
        QVERIFY(menu);
        QCOMPARE(menu->labels(), (QStringList{"Rename", "Delete", "Edit"}));
        // Index 1 is "Delete" in the labels just checked. The entry must leave both the page and
        // the store, and the comparison follows at once without waiting.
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
        // "Songs" contains three files and no folder, so there is no row to pick and only the root
        // choice remains.
        QVERIFY(page->names().isEmpty());
        QVERIFY(page->showsRoot());
        // The folder page was opened directly, with no server list beneath it to take the pick, so
        // the test listens for the event itself.
        std::optional<SelectNetworkFolderEvent> picked;
        const Subscription s = EventBus::instance().subscribe<SelectNetworkFolderEvent>(
            [&](const SelectNetworkFolderEvent &e) { picked = e; });
        page->selectRoot();
        QTRY_VERIFY(picked);
        // The root's path is handed on as it was given, without the closing slash that a picked
        // subfolder gets.
        QCOMPARE(picked->path, QStringLiteral("/Songs"));
        QCOMPARE(picked->name, QStringLiteral("Songs"));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // Covers a section limited to one kind of file: what is listed, what a row shows, and what the
    // player receives. The served folder also holds subtitles, packages, a text file, a hidden
    // video and Thumbs.db, none of which may appear.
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
        // The row is the three bytes written by touch. A folder has no size to show, so its row
        // shows the date, which is today because the tree was created for this run.
        QCOMPARE(page->rows()->data(page->rows()->index(film), FolderEntryModel::TrailingRole).toString(), "3B");
        QCOMPARE(page->rows()->data(page->rows()->index(rowOf(page, "Empty")), FolderEntryModel::TrailingRole).toString(),
                 QDate::currentDate().toString("yyyy-MM-dd"));

        page->openRow(film);
        RecordedScreen *player = recorded();
        QVERIFY(player && player->objectName() == "FileVideoPlayer");
        const auto args = player->args.value<PlayerArgs>();
        // The playlist leaves out the folder, so a playlist index is not a row number: the film is
        // at 0 and "a film.mp4" at 1.
        QCOMPARE(namesOf(args.medias), (QStringList{"Film #2 中文.mkv", "a film.mp4"}));
        QCOMPARE(args.startIndex, 0);
        // The credential travels beside the URL and is not part of it, as the playUrl comparison
        // below shows.
        QCOMPARE(args.credential, kCredential);
        const ItemPtr chosen = args.media();
        // A space becomes %20 and the hash %23; a bare hash would start a URL fragment and cut the
        // file name off. The Chinese characters are encoded as their UTF-8 bytes.
        QCOMPARE(chosen->playUrl, address() + "/Films/Film%20%232%20%E4%B8%AD%E6%96%87.mkv");
        // Both subtitles share the film's base name. "Other.srt" lies in the same folder but must
        // not be attached.
        QStringList subtitles;
        for (const JSubtitle &subtitle : chosen->subtitles)
            subtitles.append(subtitle.title + " " + subtitle.url.mid(address().size()));
        subtitles.sort();
        QCOMPARE(subtitles, (QStringList{"Film #2 中文.srt /Films/Film%20%232%20%E4%B8%AD%E6%96%87.srt",
                                         "Film #2 中文.ssa /Films/Film%20%232%20%E4%B8%AD%E6%96%87.ssa"}));
        // Closing uncovers the browser, so the next recorded() finds the player opened by the next
        // tap.
        player->close();

        page->openRow(rowOf(page, "a film.mp4"));
        QCOMPARE(recorded()->args.value<PlayerArgs>().startIndex, 1);
        recorded()->close();

        page->openRow(rowOf(page, "Empty"));
        // A folder opens as a second browser page above the first. Its path keeps the closing
        // slash, and it no longer counts as the section's root.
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
        // The upper-case extension does not match "apk", so this row is treated like the text
        // file: no screen opens and no toast appears.
        page->openRow(rowOf(page, "Setup.APK"));
        page->openRow(rowOf(page, "notes.txt"));
        QCOMPARE(m_nav->top(), page);
        QVERIFY(m_toasts.isEmpty());
        page->openRow(rowOf(page, "tool.apk"));
        QCOMPARE(recorded()->objectName(), QStringLiteral("InstallDialog"));
        // The installer gets the same pair as a player does: the full URL of the file and the
        // credential apart from it.
        QCOMPARE(recorded()->args.value<InstallArgs>(), (InstallArgs{address() + "/Films/tool.apk", kCredential}));
        recorded()->close();

        NetworkFilesPage *songs = browse("/Songs", "Music");
        QVERIFY(songs);
        // The folder has three files, but cover.jpg is not music and is left out of both the
        // listing and the playlist.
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
        // A headless engine plays without a video window. The setting ends with this test, because
        // init builds a new context each time.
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
        // A position that moves past 200 proves that media data arrived and was decoded, which an
        // opened player page alone would not show.
        QTRY_VERIFY_WITH_TIMEOUT(video->engine()->position() > 200, 20000);
        video->close();

        page->openRow(rowOf(page, "tone [a].wav"));
        auto *audio = m_nav->topAs<AudioPlayer>();
        QVERIFY(audio);
        QTRY_VERIFY_WITH_TIMEOUT(audio->engine()->position() > 200, 20000);
        QVERIFY(!audio->failed());
        audio->close();

        // The percent sign in the name is the difficult part: it must be sent as %25, or the
        // server would read it as the start of an escape.
        page->openRow(rowOf(page, "photo 100%.png"));
        auto *photos = m_nav->topAs<PhotoSwiper>();
        QVERIFY(photos);
        // Section 1 is the text between the first and second slash, so a path such as "/abc/0"
        // gives "abc". That key finds the registered set with its locations and request headers.
        const auto set = ImageRegistry::find(photos->pictures().at(0).path().section('/', 1, 1));
        QVERIFY(set);
        // Fetches with the headers stored in the set, since the server refuses a request without
        // authorization.
        QFuture<LoadedImage> loading = ImageFetcher::fetch(QUrl(set->locations.at(0)), set->headers, {64, 64});
        QTRY_VERIFY_WITH_TIMEOUT(loading.isFinished(), 10000);
        QVERIFY2(loading.result().error.isEmpty(), qPrintable(loading.result().error));
        // One pixel near the top left corner, inside the red part of the test picture, proves that
        // the right image was decoded and not just that some reply came.
        QCOMPARE(loading.result().image.pixelColor(8, 8), QColor(Qt::red));
    }

    // Nothing is expected to listen on this port. The page must still become ready, so that a
    // failed connection ends the waiting, and it stays open with an empty list and a single toast.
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
};

// The screens need a GUI application object, which this macro creates. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WebdavScreensTest)
#include "WebdavScreensTest.moc"
