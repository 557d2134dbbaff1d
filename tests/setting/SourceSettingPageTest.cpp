#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "common/ServerRecords.h"
#include "common/SourceDirectory.h"
#include "components/ChoiceDialog.h"
#include "components/RenameDeleteDialog.h"
#include "files/FileScreens.h"
#include "files/local/LocalFilesPage.h"
#include "media_server/MediaServerAddPage.h"
#include "movies/MovieScreens.h"
#include "files/webdav/WebdavEditPage.h"
#include "platform/pickers/FilePicker.h"
#include "platform/store/PreferenceStore.h"
#include "setting/sources/MoviesSettingPage.h"
#include "setting/sources/MusicSettingPage.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include "MediaServerFixture.h"
#include "RecordedScreen.h"

#include <QtTest>

namespace {

// Answers the directory chooser with a preset path (nullopt: cancelled).
class DirectoryAnswer : public FilePicker
{
public:
    explicit DirectoryAnswer(std::optional<QString> answer) : m_answer(std::move(answer)) {}
    // Choosing a file counts as cancelled; the tests here only need a directory.
    void pickFile(const QList<TypeGroup> &, const QString &, Answer answer) override { answer(std::nullopt); }
    // The answer arrives before pickDirectory() returns, which lets addLocalFolder() check the
    // list straight after the dialog's choice without waiting.
    void pickDirectory(const QString &, Answer answer) override { answer(m_answer); }

private:
    std::optional<QString> m_answer;
};

// Builds a record with the account fields its protocol needs: Webdav gets an address, user and
// password, Emby and Jellyfin get an address and token, and the rest keep their defaults. Whole
// records are compared in the tests, so a folder added by the page must match this field for
// field.
NetworkFolder source(const QString &protocol, const QString &name, const QString &path, const QString &type)
{
    NetworkFolder f;
    f.name = name;
    f.path = path;
    f.protocol = protocol;
    f.type = type;
    if (protocol == "Webdav") {
        f.networkAddress = "http://127.0.0.1:5005/dav";
        f.userName = "u";
        f.password = "p";
    }
    if (protocol == "Emby" || protocol == "Jellyfin") {
        f.networkAddress = "http://127.0.0.1:8096";
        f.token = "t";
    }
    return f;
}

} // namespace

// The source settings of both sections, on the screen objects.
class SourceSettingPageTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counts up over the whole run and is never reset, so the stores are p1.sqlite, p2.sqlite and
    // so on, and no data row opens the file of an earlier one.
    int m_stores = 0;
    // Made in init() and deleted in cleanup(), so a page pointer taken from the stack is good only
    // within one test.
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    // The toasts shown since init(), oldest first. Tests compare the whole list, so an unexpected
    // extra toast fails them too.
    QStringList m_toasts;

    // Puts the section's page on top of the home screen, which makes the stack 2 deep. The origin
    // decides what choosing a source does: "home" opens the section in the page's place, while
    // another value announces the choice and closes the page.
    SourceSettingPage *openSettings(bool movies, const QString &origin)
    {
        // The two branches have different pointer types, so one is cast to the shared base to give
        // the conditional a common type.
        SourceSettingPage *page = movies ? static_cast<SourceSettingPage *>(new MoviesSettingPage(m_context, origin))
                                         : new MusicSettingPage(m_context, origin);
        m_nav->push(page);
        return page;
    }
    static QString listKey(bool movies) { return movies ? PrefKeys::cachedNetworkFoldersMovie : PrefKeys::cachedNetworkFoldersMusic; }
    static QString chosenKey(bool movies) { return movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder; }

private Q_SLOTS:
    void init()
    {
        // A store of its own for each test: the last one's may still be committing.
        m_prefs = Preferences(PreferenceStore::open(m_dir.filePath(QStringLiteral("p%1.sqlite").arg(++m_stores))));
        m_nav = new Navigator;
        // The context takes the store and the navigator, so both must be created first; the
        // screens pushed afterwards are built from it.
        m_context = testContext(m_prefs, m_nav);
        // A bottom screen makes the depth telling: 1 means the settings have closed, and 2 means
        // that they, or whatever replaced them, are on top.
        m_nav->push(new RecordedScreen(m_context, "HomePage", {}));
        registerFileScreens();
        // Registered after the real file screens so that these names open a RecordedScreen, which
        // keeps its arguments for checking. LocalFilesPage is not in the list and stays the real
        // one.
        RecordedScreen::standIn({"MovieHomePage", "MusicHomePage", "NetworkFilesPage"});
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // The toast source is a singleton and this object lives for the whole run. Without the
        // disconnect, connections would pile up, and by the third test each toast would be
        // recorded three times.
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        ScreenRegistry::unregisterAll();
        // The picker is installed globally, so a path preset by addLocalFolder() would otherwise
        // answer in later tests as well.
        FilePicker::install(std::make_unique<DirectoryAnswer>(std::nullopt));
        m_prefs = Preferences();
    }

    // The name is expected to be the last part of the picked path: "/media/Films/" gives "Films"
    // although it ends in a separator, "D:\Music\Live" gives "Live", and the dot in "v1.2" cuts
    // nothing off.
    void addLocalFolder_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<QString>("picked"); // "" = cancelled
        QTest::addColumn<QString>("name");
        QTest::newRow("movies") << true << "/media/Films" << "Films";
        QTest::newRow("music") << false << "/media/音乐 库" << "音乐 库";
        QTest::newRow("trailing separator") << true << "/media/Films/" << "Films";
        QTest::newRow("backslashes") << false << "D:\\Music\\Live" << "Live";
        QTest::newRow("a dot in the path") << true << "/media/v1.2/Films" << "Films";
        QTest::newRow("cancelled") << true << "" << "";
    }
    void addLocalFolder()
    {
        QFETCH(bool, movies);
        QFETCH(QString, picked);
        QFETCH(QString, name);
        // An existing source that is also the chosen one. It shows that adding appends after it,
        // at index 1, and leaves the choice alone.
        const NetworkFolder first = source("Emby", "Server", "", "Movie");
        NetworkFolder::writeList(m_prefs, listKey(movies), {first});
        NetworkFolder::writeChosen(m_prefs, chosenKey(movies), first);
        // Must be in place before the dialog's last entry is chosen, because that choice asks for
        // the directory at once.
        FilePicker::install(std::make_unique<DirectoryAnswer>(picked.isEmpty() ? std::nullopt : std::optional(picked)));
        SourceSettingPage *page = openSettings(movies, "home");
        QVERIFY(page->ready());
        page->addSource();
        auto *dialog = m_nav->topAs<ChoiceDialog>();
        QVERIFY(dialog);
        // The music section offers no media servers.
        const QStringList entries = movies ? QStringList{"Webdav", "Emby", "Jellyfin", "Local Folder"}
                                           : QStringList{"Webdav", "Local Folder"};
        QCOMPARE(dialog->labels(), entries);
        // The local folder is the last entry in both sections: index 3 of four for movies, index 1
        // of two for music.
        dialog->choose(int(entries.size()) - 1);
        QCOMPARE(m_nav->top(), page);
        QList<NetworkFolder> expected{first};
        // The path is expected exactly as picked, so "/media/Films/" keeps its trailing separator
        // and only the name is trimmed.
        if (!picked.isEmpty())
            expected.append(source("LocalFolder", name, picked, movies ? "Movie" : "Music"));
        QCOMPARE(page->sources(), expected);
        QCOMPARE(NetworkFolder::readList(m_prefs, listKey(movies)), std::optional(expected));
        // The focus goes to the new source, at index 1 behind the existing one; after a cancelled
        // pick it stays unset at -1.
        QCOMPARE(page->focusIndex(), picked.isEmpty() ? -1 : 1);
        // Adding chooses nothing.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(movies)), std::optional(first));
    }

    void chooseFromHome_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("target");
        QTest::newRow("movies emby") << true << "Emby" << "MovieHomePage";
        QTest::newRow("movies jellyfin") << true << "Jellyfin" << "MovieHomePage";
        QTest::newRow("music emby") << false << "Emby" << "MusicHomePage";
        QTest::newRow("movies webdav") << true << "Webdav" << "NetworkFilesPage";
        QTest::newRow("music webdav") << false << "Webdav" << "NetworkFilesPage";
        QTest::newRow("movies local") << true << "LocalFolder" << "LocalFilesPage";
        QTest::newRow("music local") << false << "LocalFolder" << "LocalFilesPage";
        // An empty target means that no screen may open.
        QTest::newRow("unknown protocol") << true << "Ftp" << "";
    }
    void chooseFromHome()
    {
        QFETCH(bool, movies);
        QFETCH(QString, protocol);
        QFETCH(QString, target);
        const QString type = movies ? "Movie" : "Music";
        // A local source needs a folder that exists, hence the temporary directory; a missing one
        // would leave the settings open with a toast.
        const NetworkFolder chosen = source(protocol, "Src", protocol == "LocalFolder" ? m_dir.path() : "/media", type);
        // A different source sits at index 0, so choosing index 1 fails the test if the page
        // ignores the index.
        NetworkFolder::writeList(m_prefs, listKey(movies), {source("LocalFolder", "Other", "/x", type), chosen});
        SourceSettingPage *page = openSettings(movies, "home");
        page->chooseSource(1);
        // The choice is stored for the unknown protocol as well, although nothing opens for it.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(movies)), std::optional(chosen));
        if (target.isEmpty()) {
            // Opening may happen a little later, so a short wait gives a wrong screen the chance
            // to appear before the check that none did.
            QTest::qWait(20);
            QCOMPARE(m_nav->top(), page);
            return;
        }
        // In its place: Back from the section leads home.
        QTRY_COMPARE(m_nav->depth(), 2);
        // The depth was already 2 with the settings on top, so the check above can pass before
        // anything happens. This one waits for the actual replacement.
        QTRY_VERIFY(m_nav->top() != page);
        Screen *opened = m_nav->top();
        if (target == "LocalFilesPage") {
            auto *local = qobject_cast<LocalFilesPage *>(opened);
            QVERIFY(local);
            QCOMPARE(local->args(), (LocalBrowseArgs{"Src", m_dir.path(), type, true}));
            return;
        }
        QCOMPARE(opened->objectName(), target);
        const QVariant args = static_cast<RecordedScreen *>(opened)->args;
        if (target == "MovieHomePage")
            QCOMPARE(args.value<NetworkFolder>(), chosen);
        if (target == "MusicHomePage")
            QVERIFY(!args.isValid());
        if (target == "NetworkFilesPage")
            QCOMPARE(args.value<WebdavBrowseArgs>(),
                     (WebdavBrowseArgs{"http://127.0.0.1:5005/dav", "u", "p", {{"accept-charset", "utf-8"}}, "Src",
                                       "/media", type, true}));
    }

    void missingLocalFolderStaysWithAToast()
    {
        // This path inside the temporary directory is never created, so the folder is missing.
        const NetworkFolder gone = source("LocalFolder", "Gone", m_dir.filePath("gone"), "Movie");
        NetworkFolder::writeList(m_prefs, listKey(true), {gone});
        SourceSettingPage *page = openSettings(true, "home");
        page->chooseSource(0);
        QTRY_COMPARE(m_toasts, QStringList{"Error, Folder Not Exist"});
        QCOMPARE(m_nav->top(), page);
        // Still stored as the choice.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(true)), std::optional(gone));
    }

    // From inside a section the choice is announced, and the screen closes.
    void chooseFromInsideASection_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<QString>("origin");
        QTest::newRow("movies from the player") << true << "player";
        QTest::newRow("music from the player") << false << "player";
        QTest::newRow("any origin but home") << true << "menu";
    }
    // The bus is watched for both sections, so an event sent to the wrong one is caught as well as
    // a missing one.
    void chooseFromInsideASection()
    {
        QFETCH(bool, movies);
        QFETCH(QString, origin);
        const NetworkFolder chosen = source("Webdav", "Dav", "/films", movies ? "Movie" : "Music");
        NetworkFolder::writeList(m_prefs, listKey(movies), {chosen});
        QList<NetworkFolder> movieEvents, musicEvents;
        Subscription a = m_context.bus().subscribe<MovieLineChangeEvent>(
            [&](const MovieLineChangeEvent &e) { movieEvents.append(e.folder); });
        Subscription b = m_context.bus().subscribe<MusicLineChangeEvent>(
            [&](const MusicLineChangeEvent &e) { musicEvents.append(e.folder); });
        SourceSettingPage *page = openSettings(movies, origin);
        page->chooseSource(0);
        // The page closes within the call, whereas the event may follow later and is waited for.
        QCOMPARE(m_nav->depth(), 1);
        // The sum ends the wait at the first event of either kind; the next check then requires it
        // to be the right section's and to carry the chosen record.
        QTRY_COMPARE(movieEvents.size() + musicEvents.size(), 1);
        QCOMPARE(movies ? movieEvents : musicEvents, QList<NetworkFolder>{chosen});
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(movies)), std::optional(chosen));
    }

    // The screen changes its list and choice through the context's directory, so whoever
    // watches the directory sees each change.
    void changesGoThroughTheDirectory_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::newRow("movies") << true;
        QTest::newRow("music") << false;
    }
    void changesGoThroughTheDirectory()
    {
        QFETCH(bool, movies);
        const MediaSection section = movies ? MediaSection::Movies : MediaSection::Music;
        const NetworkFolder a = source("LocalFolder", "A", "/a", movies ? "Movie" : "Music");
        const NetworkFolder b = source("Webdav", "B", "/b", movies ? "Movie" : "Music");
        NetworkFolder::writeList(m_prefs, listKey(movies), {a, b});
        // The spies start after the list is seeded and before the page opens, so the count of 1
        // below also shows that opening the page announces no list change.
        QSignalSpy lists(&m_context.sources(), &SourceDirectory::listChanged);
        QSignalSpy choices(&m_context.sources(), &SourceDirectory::chosenChanged);
        SourceSettingPage *page = openSettings(movies, "player");
        page->openSourceMenu(1);
        m_nav->topAs<ChoiceDialog>()->choose(1); // Delete
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.at(0).at(0).value<SourceDirectory::List>(), SourceDirectory::listOf(section));
        // Deleting B has left A alone in the list, at index 0.
        page->chooseSource(0);
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices.at(0).at(0).value<MediaSection>(), section);
    }

    void renameAndDelete_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::newRow("movies") << true;
        QTest::newRow("music") << false;
    }
    void renameAndDelete()
    {
        QFETCH(bool, movies);
        const QString type = movies ? "Movie" : "Music";
        const NetworkFolder a = source("LocalFolder", "A", "/a", type);
        const NetworkFolder b = source("Webdav", "B", "/b", type);
        NetworkFolder::writeList(m_prefs, listKey(movies), {a, b});
        NetworkFolder::writeChosen(m_prefs, chosenKey(movies), b);
        SourceSettingPage *page = openSettings(movies, "home");

        page->openSourceMenu(1);
        // A Webdav source has a menu of three entries, used below by position: 0 renames, 1
        // deletes, 2 edits. A local folder opens a RenameDeleteDialog instead.
        QCOMPARE(m_nav->topAs<ChoiceDialog>()->labels(), (QStringList{"Rename", "Delete", "Edit"}));
        m_nav->topAs<ChoiceDialog>()->choose(0);
        auto *edit = m_nav->topAs<WebdavEditPage>();
        QVERIFY(edit);
        QCOMPARE(edit->name(), QStringLiteral("B"));
        // A name of nothing but spaces is refused with a toast, and the form stays open for the
        // second try.
        edit->setName("  ");
        edit->save();
        QCOMPARE(m_toasts, QStringList{"Name Can No Be Null"});
        // Spaces around the name are dropped on saving, so the stored name is "Dav films".
        edit->setName(" Dav films ");
        edit->save();
        QCOMPARE(m_nav->top(), page);
        NetworkFolder renamed = b;
        renamed.name = "Dav films";
        QCOMPARE(page->sources(), (QList<NetworkFolder>{a, renamed}));
        QCOMPARE(NetworkFolder::readList(m_prefs, listKey(movies)), std::optional(QList<NetworkFolder>{a, renamed}));
        // The source in use is renamed with its card, and stays marked.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(movies)), std::optional(renamed));
        QCOMPARE(page->chosenIndex(), 1);

        page->openSourceMenu(0);
        m_nav->topAs<RenameDeleteDialog>()->rename();
        m_nav->pop(); // Back from the rename screen changes nothing
        QCOMPARE(page->sources(), (QList<NetworkFolder>{a, renamed}));

        page->openSourceMenu(1);
        m_nav->topAs<ChoiceDialog>()->choose(1);
        QCOMPARE(m_nav->top(), page); // no confirmation
        QCOMPARE(page->sources(), QList<NetworkFolder>{a});
        // The deleted source was last, at index 1, so the focus falls back to the one remaining at
        // index 0.
        QCOMPARE(page->focusIndex(), 0);
        page->openSourceMenu(0);
        m_nav->topAs<RenameDeleteDialog>()->remove();
        QVERIFY(page->sources().isEmpty());
        // Deleting the last source removes the key itself; no empty list is stored.
        QVERIFY(!m_prefs.getRaw(listKey(movies)));
        // Deleting leaves the choice as it was.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(movies)), std::optional(renamed));
        // The stored choice matches no source in the list any more, so nothing is marked.
        QCOMPARE(page->chosenIndex(), -1);
    }

    // A media server's Edit signs the source in again: the form comes filled, Back leaves every
    // stored value as it was, and a sign-in replaces the token in place, chosen source too.
    void editSignsInAgainInPlace()
    {
        MediaServerFixture server;
        server.setAccount("viewer", "pass word");
        registerMovieScreens();
        RecordedScreen::standIn({"MovieHomePage", "MusicHomePage", "NetworkFilesPage"});
        const NetworkFolder local = source("LocalFolder", "A", "/a", "Movie");
        NetworkFolder signedOut = server.source();
        signedOut.userName = "viewer";
        signedOut.password = "pass word";
        NetworkFolder::writeList(m_prefs, listKey(true), {local, signedOut});
        NetworkFolder::writeChosen(m_prefs, chosenKey(true), signedOut);
        // The other section's keys and the Webdav list are included to show that neither Back nor
        // a failed sign-in touches them.
        const QStringList keys{listKey(true), chosenKey(true), listKey(false), chosenKey(false),
                               PrefKeys::cachedNetworkFoldersWebdav};
        // Reads the raw text of each key, with nullopt for an absent one, so a key that appears or
        // disappears counts as a change too.
        const auto stored = [&] {
            QList<std::optional<QString>> values;
            for (const QString &key : keys)
                values.append(m_prefs.getRaw(key));
            return values;
        };
        const auto before = stored();
        std::optional<NetworkFolder> announced;
        const Subscription s = EventBus::instance().subscribe<MovieLineChangeEvent>(
            [&](const MovieLineChangeEvent &e) { announced = e.folder; });
        SourceSettingPage *page = openSettings(true, "player");

        page->openSourceMenu(1);
        m_nav->topAs<ChoiceDialog>()->choose(2);
        auto *form = m_nav->topAs<MediaServerAddPage>();
        QVERIFY(form);
        QCOMPARE(form->title(), QStringLiteral("Emby"));
        QCOMPARE(form->property("name").toString(), QStringLiteral("Home"));
        QCOMPARE(form->property("address").toString(), server.address());
        QCOMPARE(form->property("userName").toString(), QStringLiteral("viewer"));
        m_nav->pop();
        QCOMPARE(m_nav->top(), page);
        QCOMPARE(stored(), before);

        // Makes the stored token stale, so the sign-in below has to bring a different one, which
        // is checked further down.
        server.revokeToken();
        page->openSourceMenu(1);
        m_nav->topAs<ChoiceDialog>()->choose(2);
        form = m_nav->topAs<MediaServerAddPage>();
        // A refused sign-in shows a toast, leaves the store untouched and keeps the form open, so
        // the same form is used again with the right password.
        form->setProperty("password", "wrong");
        form->save();
        QTRY_COMPARE(m_toasts, QStringList{"Wrong User Name Or Password"});
        QCOMPARE(stored(), before);
        form->setProperty("password", "pass word");
        form->save();
        // The sign-in goes through the server, so the form closes only after the reply; the test
        // polls for the page to be on top again.
        QTRY_COMPARE(m_nav->top(), page);
        const QList<NetworkFolder> sources = page->sources();
        QCOMPARE(sources.size(), 2);
        QCOMPARE(sources.at(0), local);
        const NetworkFolder renewed = sources.at(1);
        QCOMPARE(renewed.token, std::optional(server.currentToken()));
        QVERIFY(renewed.token != signedOut.token);
        QCOMPARE(renewed.name, signedOut.name);
        QCOMPARE(renewed.networkAddress, signedOut.networkAddress);
        QCOMPARE(renewed.type, std::optional<QString>("Movie"));
        QCOMPARE(NetworkFolder::readList(m_prefs, listKey(true)), std::optional(sources));
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(true)), std::optional(renewed));
        QCOMPARE(page->chosenIndex(), 1);
        // The renewed source is the chosen one, so the movie section is told about the new record
        // even though nothing was chosen again.
        QTRY_VERIFY(announced);
        QCOMPARE(*announced, renewed);
    }

    // A screen above changed the store (the account mended from the server list): back on
    // top, the settings show and write what is stored now, never the copy read when they
    // opened, the chosen source included.
    void editsMadeAboveAreNotWrittenBack_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("the source chosen") << "choose";
        QTest::newRow("the source renamed") << "rename";
        QTest::newRow("another source deleted") << "delete";
    }
    void editsMadeAboveAreNotWrittenBack()
    {
        QFETCH(QString, action);
        const NetworkFolder local = source("LocalFolder", "A", "/a", "Movie");
        const NetworkFolder dav = source("Webdav", "B", "/b", "Movie");
        NetworkFolder::writeList(m_prefs, listKey(true), {local, dav});
        NetworkFolder::writeChosen(m_prefs, chosenKey(true), dav);
        SourceSettingPage *page = openSettings(true, "player");

        // Stands for a screen opened over the settings, so that popping it brings them back to the
        // top.
        m_nav->push(new RecordedScreen(m_context, "WebdavListPage", {}));
        NetworkFolder server = source("Webdav", "NAS", "", "");
        // The server's own record has another name, no path and no type, but the same address and
        // account as "B". That is enough for follow() to carry the new password over to B and to
        // the chosen copy.
        server.type.reset();
        NetworkFolder serverMended = server;
        serverMended.password = "mended";
        ServerRecords::follow(m_prefs, server, serverMended);
        m_nav->pop();
        QCOMPARE(m_nav->top(), page);
        NetworkFolder mended = dav;
        mended.password = "mended";
        // Popping the screen was enough for the page to show the new password; it was not told of
        // the change by a call.
        QCOMPARE(page->sources(), (QList<NetworkFolder>{local, mended}));
        QCOMPARE(page->chosenIndex(), 1);

        QList<NetworkFolder> expected{local, mended};
        if (action == "choose") {
            page->chooseSource(1);
        } else if (action == "rename") {
            page->openSourceMenu(1);
            m_nav->topAs<ChoiceDialog>()->choose(0);
            auto *edit = m_nav->topAs<WebdavEditPage>();
            QVERIFY(edit);
            edit->setName("Films");
            edit->save();
            mended.name = "Films";
            expected = {local, mended};
        } else {
            // Removes the local folder, so the list written back holds just the mended source.
            // Writing from an old copy would bring back the password "p".
            page->openSourceMenu(0);
            m_nav->topAs<RenameDeleteDialog>()->remove();
            expected = {mended};
        }
        QCOMPARE(NetworkFolder::readList(m_prefs, listKey(true)), std::optional(expected));
        QCOMPARE(NetworkFolder::readChosen(m_prefs, chosenKey(true)), std::optional(mended));
    }

    // Stores text that cannot be read as a list. The page must still become ready, and opening it
    // must not overwrite or remove that text.
    void unreadableListShowsEmpty()
    {
        m_prefs.setText(PrefKeys::cachedNetworkFoldersMovie, "not protected");
        SourceSettingPage *page = openSettings(true, "home");
        QVERIFY(page->ready());
        QVERIFY(page->sources().isEmpty());
        QVERIFY(m_prefs.getRaw(PrefKeys::cachedNetworkFoldersMovie)); // left as it was until the user adds
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// below for the test to link.
QTEST_MAIN(SourceSettingPageTest)
#include "SourceSettingPageTest.moc"
