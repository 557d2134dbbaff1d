// A film on a WebDAV server, keys only: add the server from the Movies source settings, pick
// a folder two levels down, choose it as the source and play a film whose name holds "#"
// and Chinese; then the server's password changes, and the server is edited in place from
// the refusal; then it changes again, the refusal is declined and the server is mended from
// the server list, reached through the section's switch of source, and the source's card
// chosen after it lists the folder, after a restart too; Back to the refused folder instead
// lists it as well. The real binary against a real rclone server; every key an X11 key event.
#include "MediaClips.h"
#include "WebdavJourney.h"

#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

namespace {

// ASCII: xdotool types other letters by remapping a key, which a busy X server can miss.
const QString kChangedPassword = QStringLiteral("n3w p@ss:word");
const QString kThirdPassword = QStringLiteral("th1rd:p@ss word");
const QString kFourthPassword = QStringLiteral("f0urth p@ss");
const QString kFilm = QStringLiteral("Film%20%231%20%E4%B8%AD%E6%96%87.ts");

} // namespace

class WebdavJourneyTest : public WebdavJourney
{
    Q_OBJECT

    // Every stored record of the server bears `password`: the server list's entry, the
    // source and the chosen source.
    void verifyStoredPassword(const QString &password) const
    {
        Preferences prefs(PreferenceStore::open(m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"));
        const auto servers = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersWebdav);
        QVERIFY(servers && servers->size() == 1);
        QCOMPARE(servers->at(0).name, std::optional<QString>("NAS"));
        QCOMPARE(servers->at(0).password, std::optional(password));
        const auto sources = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(sources && sources->size() == 1);
        QCOMPARE(sources->at(0).name, std::optional<QString>("Films 2026"));
        QCOMPARE(sources->at(0).password, std::optional(password));
        QCOMPARE(NetworkFolder::readChosen(prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(sources->at(0)));
    }
    // The server's password becomes `password`; the refusal is declined (the folder shows
    // empty), its switch of source leads to the settings, Add Media to the server list, where
    // the server's menu edits it; the form is saved with the new password. Ends on the list.
    void mendFromTheServerList(const QString &password)
    {
        QString error;
        QVERIFY2(m_server->setPassword(password, &error), qPrintable(error));
        QTest::qWait(500);
        int from = mark();
        key("Return");
        QVERIFY2(waitForLog("push NetworkFilesPage", from), qPrintable(m_desktop.log().mid(from)));
        QVERIFY2(waitForLog("push ChoiceDialog", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(300);
        key("Escape");
        QVERIFY(waitForLog("pop ChoiceDialog", from));
        QTest::qWait(500);
        m_desktop.grab(); // "folder is empty", the focus on the title bar's Back

        // Right to the switch of source; the settings open with the focus on Add Media.
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("push MoviesSettingPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(800);
        from = mark();
        key("Return");
        QVERIFY(waitForLog("push ChoiceDialog", from));
        QTest::qWait(300);
        from = mark();
        key("Return"); // "Webdav"
        QVERIFY2(waitForLog("push WebdavListPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(800);

        // The server's card, its menu (Rename, Delete, Edit), Edit: the form of the server.
        key("Down");
        key("Menu");
        QVERIFY(waitForLog("push ChoiceDialog", from));
        QTest::qWait(300);
        key("Down");
        key("Down");
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("push WebdavAddPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(1500);
        m_desktop.grab();
        key("Escape"); // the keyboard over the name
        for (int i = 0; i < 4; ++i)
            key("Down");
        QTest::qWait(300);
        m_desktop.type(password);
        key("Return");
        QVERIFY2(waitForLog("pop WebdavAddPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(800);
    }

    // Return on the browser's first row plays the film; Back twice leads home.
    void playTheFilmAndGoHome()
    {
        const int from = mark();
        key("Return");
        QVERIFY2(waitForLog(kFilm, from), qPrintable(m_desktop.log().mid(from)));
        QVERIFY(waitForLog("loaded", from));
        key("Escape");
        QVERIFY(waitForLog("pop FileVideoPlayer", from));
        key("Escape");
        QVERIFY(waitForLog("pop NetworkFilesPage", from));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        const QString films = m_served.filePath(QString::fromUtf8("Library/Films 2026"));
        QVERIFY(QDir().mkpath(films));
        QVERIFY(QDir().mkpath(m_served.filePath("Library/Music")));
        QVERIFY(QFile::copy(MediaClips::testPattern(6), films + QString::fromUtf8("/Film #1 中文.ts")));
        startServerAndProgram();
    }

    void journey()
    {
        // Home → Movies → Add Media → "Webdav": the empty server list opens the add screen.
        m_desktop.openAddMedia(0);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForLog("push WebdavListPage"));
        QVERIFY(waitForLog("push WebdavAddPage"));
        QTest::qWait(500);

        // Name (typed into the keyboard that opens over it; Back closes that), address, then
        // past the scheme to user and password; Return in a field saves.
        key("ctrl+a");
        m_desktop.type(QStringLiteral("NAS"));
        key("Escape");
        key("Down");
        m_desktop.type(m_server->address().mid(QStringLiteral("http://").size()));
        key("Down"); // the scheme: "http" stays
        key("Down");
        m_desktop.type(kUser);
        key("Down");
        m_desktop.type(kPassword);
        key("Return");
        QVERIFY2(waitForLog("pop WebdavAddPage"), qPrintable(m_desktop.log()));

        // The new server opens at once on its folders: ". . ." then "Library". Down to it,
        // Return walks in; in Library, "Films 2026" is picked with its Select Folder button.
        QVERIFY(waitForLog("push WebdavSelectFolderPage"));
        QTest::qWait(800);
        int mark = int(m_desktop.log().size());
        key("Down");
        key("Return");
        QVERIFY(waitForLog("push WebdavSelectFolderPage", mark));
        QTest::qWait(800);
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("pop WebdavListPage", mark), qPrintable(m_desktop.log()));

        // The source's card has the focus: Return chooses it, and the browser lists the film.
        QTest::qWait(800);
        key("Return");
        QVERIFY2(waitForLog("replace MoviesSettingPage with NetworkFilesPage"), qPrintable(m_desktop.log()));
        QTest::qWait(1000);
        key("Return");
        QVERIFY2(waitForLog(QStringLiteral("Film%20%231%20%E4%B8%AD%E6%96%87.ts")), qPrintable(m_desktop.log()));
        QVERIFY(waitForLog("loaded"));
        QVERIFY(m_desktop.running());
        // The password never reaches the log, as text or as the Basic credential.
        QVERIFY(!m_desktop.logged(kPassword));
        QVERIFY(!m_desktop.logged(QString::fromLatin1((kUser + ':' + kPassword).toUtf8().toBase64())));

        mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop FileVideoPlayer", mark));
        key("Escape");
        QVERIFY(waitForLog("pop NetworkFilesPage", mark));
        QVERIFY(m_desktop.running());
    }

    // The server's password changes: Movies says so and offers the edit (focused); the form
    // comes with the address and user, the new password is typed, and the same folder plays.
    void passwordChangedIsEditedInPlace()
    {
        QString error;
        QVERIFY2(m_server->setPassword(kChangedPassword, &error), qPrintable(error));
        QTest::qWait(500);
        int mark = int(m_desktop.log().size());
        key("Return");
        QVERIFY2(waitForLog("push NetworkFilesPage", mark), qPrintable(m_desktop.log()));
        QVERIFY2(waitForLog("push ChoiceDialog", mark), qPrintable(m_desktop.log()));
        QTest::qWait(300);
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("push WebdavAddPage", mark), qPrintable(m_desktop.log()));
        QTest::qWait(1500); // the form places its focus once its view is up
        m_desktop.grab();
        key("Escape"); // the keyboard over the name
        for (int i = 0; i < 4; ++i)
            key("Down");
        QTest::qWait(300);
        m_desktop.type(kChangedPassword);
        key("Return");
        QVERIFY2(waitForLog("pop WebdavAddPage", mark), qPrintable(m_desktop.log()));

        QTest::qWait(1000);
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog(QStringLiteral("Film%20%231%20%E4%B8%AD%E6%96%87.ts"), mark), qPrintable(m_desktop.log()));
        QVERIFY(waitForLog("loaded", mark));

        // One server, one source, the chosen one: all with the new password.
        verifyStoredPassword(kChangedPassword);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!m_desktop.logged(kChangedPassword));

        mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop FileVideoPlayer", mark));
        key("Escape");
        QVERIFY(waitForLog("pop NetworkFilesPage", mark));
        QVERIFY(m_desktop.running());
    }

    // The password changes again and the refusal is declined: the empty folder's switch of
    // source leads to the settings, Add Media to the server list, where the server's menu
    // edits it. Back in the settings (read when the folder still failed), the source's card
    // is chosen: it opens with the mended account, and keeps it after a restart.
    void serverListEditMendsTheChosenSource()
    {
        mendFromTheServerList(kThirdPassword);
        if (QTest::currentTestFailed())
            return;
        int from = mark();
        // Back from the list to the settings; Down to the source's card, Return chooses it.
        key("Escape");
        QVERIFY(waitForLog("pop WebdavListPage", from));
        QTest::qWait(800);
        m_desktop.grab();
        from = mark();
        key("Down");
        key("Return");
        QVERIFY2(waitForLog("pop MoviesSettingPage", from), qPrintable(m_desktop.log().mid(from)));
        QVERIFY2(waitForLog("replace NetworkFilesPage with NetworkFilesPage", from),
                 qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(1500);
        m_desktop.grab();
        QVERIFY(!m_desktop.log().mid(from).contains("push ChoiceDialog")); // not refused again
        verifyStoredPassword(kThirdPassword);
        playTheFilmAndGoHome();

        // The next start finds the mended source chosen: Movies lists the folder at once.
        QVERIFY(m_desktop.restart());
        from = mark();
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("push NetworkFilesPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(1500);
        m_desktop.grab();
        QVERIFY(!m_desktop.log().mid(from).contains("push ChoiceDialog"));
        playTheFilmAndGoHome();
        verifyStoredPassword(kThirdPassword);
        QVERIFY(!m_desktop.logged(kThirdPassword));
        QVERIFY(m_desktop.running());
    }

    // Once more, but Back from the list and from the settings: the folder below, refused
    // before the edit, reads itself again with the mended account.
    void backToTheRefusedFolderListsIt()
    {
        mendFromTheServerList(kFourthPassword);
        if (QTest::currentTestFailed())
            return;
        const int from = mark();
        key("Escape");
        QVERIFY(waitForLog("pop WebdavListPage", from));
        QTest::qWait(500);
        key("Escape");
        QVERIFY(waitForLog("pop MoviesSettingPage", from));
        QTest::qWait(1500);
        m_desktop.grab();
        QVERIFY(!m_desktop.log().mid(from).contains("push ChoiceDialog"));
        playTheFilmAndGoHome();
        verifyStoredPassword(kFourthPassword);
        QVERIFY(!m_desktop.logged(kFourthPassword));
    }
};

QTEST_MAIN(WebdavJourneyTest)
#include "WebdavJourneyTest.moc"
