#include "WebdavScreensFixture.h"

#include "common/ServerRecords.h"
#include "common/SourceRoutes.h"
#include "components/ChoiceDialog.h"
#include "files/webdav/WebdavAddPage.h"
#include "files/webdav/WebdavEditPage.h"
#include "files/webdav/WebdavListPage.h"
#include "files/webdav/WebdavSelectFolderPage.h"
#include "setting/SettingScreens.h"
#include "setting/sources/SourceSettingPage.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

// A WebDAV account refused or edited: where the edit is offered, and that every screen and
// stored record made from the account follows it.
class WebdavAccountEditTest : public WebdavScreensFixture
{
    Q_OBJECT

private Q_SLOTS:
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

QTEST_MAIN(WebdavAccountEditTest)
#include "WebdavAccountEditTest.moc"
