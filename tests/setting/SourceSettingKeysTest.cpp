/*
 * Drives the Movies and Music source settings from the home screen with key presses and checks
 * both the focused item and what is stored in the preferences. Tests that need existing sources
 * write them to the preferences before pressing the home cell, because a stored choice leads to
 * the browser and none leads to the settings. The helpers press keys and wait until the expected
 * page is on top with its focus settled, since a key sent earlier would land on another item.
 * Pages are then judged by object names, navigator depth and whole stored source records.
 */
#include "AppHarness.h"

#include "common/Navigator.h"
#include "components/ChoiceDialog.h"
#include "components/RenameDeleteDialog.h"
#include "files/local/LocalFilesPage.h"
#include "files/webdav/WebdavEditPage.h"
#include "global/Global.h"
#include "platform/keyboard/OnScreenKeyboard.h"
#include "platform/pickers/FilePicker.h"
#include "setting/sources/MoviesSettingPage.h"
#include "setting/sources/MusicSettingPage.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include <QtTest>

namespace {

// Answers the directory chooser with a preset path.
class DirectoryAnswer : public FilePicker
{
public:
    explicit DirectoryAnswer(QString answer) : m_answer(std::move(answer)) {}
    // Answers as if nothing had been picked, since these tests choose directories and not files.
    void pickFile(const QList<TypeGroup> &, const QString &, Answer answer) override { answer(std::nullopt); }
    // Calls back before it returns, so the page has its folder within the same key press that
    // asked for it.
    void pickDirectory(const QString &, Answer answer) override { answer(m_answer); }

private:
    QString m_answer;
};

// Builds the record that adding a folder is expected to store; tests compare whole records, so a
// field set differently here fails them. The name is the last part of the path, "Shelf" for
// ".../Shelf", and is worked out from the text, so the folder need not exist.
NetworkFolder localSource(const QString &path, const QString &type)
{
    NetworkFolder f;
    f.name = QFileInfo(path).fileName();
    f.path = path;
    f.protocol = "LocalFolder";
    f.type = type;
    return f;
}

} // namespace

// The source settings of both sections in the real window, driven by keys only.
class SourceSettingKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    // Root of the folders made for one test; QTemporaryDir deletes it from disk when it is
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_media;
    Navigator *nav() const { return m_app->navigator(); }

    // Empty when nothing has focus, so comparisons with a name simply fail instead of
    // dereferencing null.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    // Sends the text as single key clicks to the window, where whatever holds the focus receives
    // them. Latin-1 characters only: toLatin1() gives 0 for others.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_app->view(), c.toLatin1());
    }
    // A folder of the media directory with a sub-folder and one file.
    QString mediaFolder(const QString &name, const QString &file)
    {
        // The "Extras" sub-folder matters to the browser checks: it is listed first, as fileRow0,
        // and it is empty. The file has no content, just a name with a media extension.
        const QString path = m_media->filePath(name);
        QDir().mkpath(path + "/Extras");
        QFile f(path + '/' + file);
        // Opening for writing is what creates the file. On failure the path comes back empty, and
        // the test then fails at its later waits.
        return f.open(QIODevice::WriteOnly) ? path : QString();
    }
    // Two keys serve each section: this one holds the list of its sources, chosenKey() the one in
    // use. They are stored apart, so a source can leave the list and still be the chosen one.
    static QString listKey(bool movies) { return movies ? PrefKeys::cachedNetworkFoldersMovie : PrefKeys::cachedNetworkFoldersMusic; }
    static QString chosenKey(bool movies) { return movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder; }
    // From the home screen's Movies or Music cell.
    bool pressCell(bool movies)
    {
        // Stops as soon as the cell has focus, so no key is pressed when it already has; the limit
        // of three keeps a missing cell from looping forever.
        for (int i = 0; i < 3 && focusName() != (movies ? "moviesCell" : "musicCell"); ++i)
            m_app->key(Qt::Key_Right);
        // Without this check Return would open whichever cell the focus ended on.
        if (focusName() != (movies ? "moviesCell" : "musicCell"))
            return false;
        m_app->key(Qt::Key_Return);
        return true;
    }
    // Returns null on a timeout, or when focus leaves the add button again after settling. The
    // section is compared too, because both sections use the same page type.
    SourceSettingPage *waitForSettings(bool movies)
    {
        const bool shown = QTest::qWaitFor(
            [&] {
                SourceSettingPage *page = nav()->topAs<SourceSettingPage>();
                return page && page->section() == (movies ? MediaSection::Movies : MediaSection::Music) &&
                       focusName() == "addSourceButton";
            },
            10000);
        // The view settles its focus on the turn after the list was read.
        QTest::qWait(20);
        return shown && focusName() == "addSourceButton" ? nav()->topAs<SourceSettingPage>() : nullptr;
    }
    // The path is part of the condition, so a browser still showing another folder does not end
    // the wait. It also needs a focused row, so an empty folder would time out here; mediaFolder()
    // puts two entries in each.
    LocalFilesPage *waitForBrowser(const QString &path)
    {
        const bool shown = QTest::qWaitFor(
            [&] {
                auto *page = nav()->topAs<LocalFilesPage>();
                return page && page->args().path == path && focusName().startsWith("fileRow");
            },
            10000);
        return shown ? nav()->topAs<LocalFilesPage>() : nullptr;
    }
    // From a section's browser: Up to the title bar, along it to the switch, Select.
    SourceSettingPage *settingsFromBrowser()
    {
        // Movies only, as the wait at the end asks for that section. If the switch is not reached
        // in eight steps, Return goes to another item and the wait most likely returns null.
        m_app->key(Qt::Key_Up);
        for (int i = 0; i < 8 && focusName() != "switchSourceButton"; ++i)
            m_app->key(Qt::Key_Left);
        m_app->key(Qt::Key_Return);
        return waitForSettings(true);
    }

private Q_SLOTS:
    void init()
    {
        m_media = std::make_unique<QTemporaryDir>();
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        // The application goes first, while the folders its pages show still exist. Left to the
        // destructor the order would be the reverse, since m_media is declared after m_app.
        m_app.reset();
        m_media.reset();
    }

    void addAndChooseFromHome_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<QString>("file");
        QTest::newRow("movies") << true << "a.mp4";
        QTest::newRow("music") << false << "a.mp3";
    }
    void addAndChooseFromHome()
    {
        QFETCH(bool, movies);
        QFETCH(QString, file);
        const QString sectionType = movies ? "Movie" : "Music";
        const QString folder = mediaFolder("Shelf", file);
        // Must be in place before the local folder button is pressed, as that press asks for the
        // directory.
        FilePicker::install(std::make_unique<DirectoryAnswer>(folder));

        QVERIFY(pressCell(movies));
        SourceSettingPage *settings = waitForSettings(movies);
        QVERIFY(settings);
        QCOMPARE(settings->origin(), QStringLiteral("home"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<ChoiceDialog>());
        QTRY_COMPARE(focusName(), QStringLiteral("addWebdavButton"));
        // The Movies dialog has two more entries between WebDAV and the local folder, so it takes
        // three Downs where Music takes one.
        if (movies) {
            m_app->key(Qt::Key_Down);
            QTRY_COMPARE(focusName(), QStringLiteral("addEmbyButton"));
            m_app->key(Qt::Key_Down);
            QTRY_COMPARE(focusName(), QStringLiteral("addJellyfinButton"));
        }
        m_app->key(Qt::Key_Down);
        QTRY_COMPARE(focusName(), QStringLiteral("addLocalFolderButton"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->top(), settings);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceCard0"));
        const NetworkFolder added = localSource(folder, sectionType);
        // readList() gives an optional, so a list that was not stored at all fails here just as a
        // wrong one does.
        QCOMPARE(NetworkFolder::readList(Global::pref, listKey(movies)), std::optional(QList<NetworkFolder>{added}));
        QCOMPARE(settings->names(), QStringList{"Shelf"});
        QVERIFY(!Global::pref.getRaw(chosenKey(movies))); // adding chooses nothing

        // Chosen from home: the browser takes the settings' place.
        m_app->key(Qt::Key_Select);
        LocalFilesPage *browser = waitForBrowser(folder);
        QVERIFY(browser);
        // Home and the browser. Had the settings stayed beneath it, the depth would be 3.
        QCOMPARE(nav()->depth(), 2);
        QVERIFY(browser->sectionRoot());
        QCOMPARE(browser->args().type, sectionType);
        QCOMPARE(NetworkFolder::readChosen(Global::pref, chosenKey(movies)), std::optional(added));
        QCOMPARE(focusName(), QStringLiteral("fileRow0"));
        m_app->key(Qt::Key_Return); // the sub-folder, which is empty
        // Both levels are the same page type, so the change is seen by comparing the pointer with
        // the first browser. With no row to hold it, focus then goes to the back button.
        QTRY_VERIFY(nav()->topAs<LocalFilesPage>() != browser);
        QTRY_COMPARE(focusName(), QStringLiteral("backButton"));
        QVERIFY(m_app->find("emptyFolderText"));
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->top(), browser);
        QTRY_COMPARE(focusName(), QStringLiteral("fileRow0"));
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->depth(), 1);

        // The home cell now goes straight to the chosen folder.
        QTRY_COMPARE(focusName(), QString(movies ? "moviesCell" : "musicCell"));
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForBrowser(folder));
        QCOMPARE(nav()->depth(), 2);
    }

    void chooseFromInsideTheSection()
    {
        const QString first = mediaFolder("First", "a.mp4");
        const QString second = mediaFolder("Second", "b.mp4");
        // Written before the cell is pressed, so that the section opens on the first source and
        // not on its settings.
        NetworkFolder::writeList(Global::pref, listKey(true), {localSource(first, "Movie"), localSource(second, "Movie")});
        NetworkFolder::writeChosen(Global::pref, chosenKey(true), localSource(first, "Movie"));
        QVERIFY(pressCell(true));
        LocalFilesPage *browser = waitForBrowser(first);
        QVERIFY(browser);

        m_app->key(Qt::Key_Up); // into the title bar
        for (int i = 0; i < 8 && focusName() != "switchSourceButton"; ++i)
            m_app->key(Qt::Key_Left);
        QCOMPARE(focusName(), QStringLiteral("switchSourceButton"));
        m_app->key(Qt::Key_Return);
        SourceSettingPage *settings = waitForSettings(true);
        QVERIFY(settings);
        // Opened from the browser the origin is "player", from home it is "home"; the tests see
        // the two cases end differently once a card is chosen.
        QCOMPARE(settings->origin(), QStringLiteral("player"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceCard0"));
        m_app->key(Qt::Key_Right);
        QCOMPARE(focusName(), QStringLiteral("sourceCard1"));
        m_app->key(Qt::Key_Return);

        // The settings close; the section's first screen follows the new source.
        LocalFilesPage *followed = waitForBrowser(second);
        // waitForBrowser() matched the second path, so the browser on the first folder cannot have
        // satisfied it.
        QVERIFY(followed);
        QCOMPARE(nav()->depth(), 2);
        QVERIFY(followed->sectionRoot());
        QCOMPARE(NetworkFolder::readChosen(Global::pref, chosenKey(true)), std::optional(localSource(second, "Movie")));
    }

    void missingFolderStaysWithAToast()
    {
        // A path inside the temporary directory that is not created, so it is known to be absent.
        const NetworkFolder gone = localSource(m_media->filePath("Gone"), "Music");
        NetworkFolder::writeList(Global::pref, listKey(false), {gone});
        QVERIFY(pressCell(false));
        SourceSettingPage *settings = waitForSettings(false);
        QVERIFY(settings);
        // Attached after the settings have opened, so the count covers just the toast that
        // choosing the card brings.
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceCard0"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Error, Folder Not Exist"));
        QCOMPARE(nav()->top(), settings);
        QCOMPARE(focusName(), QStringLiteral("sourceCard0"));
        // The choice is stored even though the folder could not be opened.
        QCOMPARE(NetworkFolder::readChosen(Global::pref, chosenKey(false)), std::optional(gone));
    }

    void renameByHeldSelect()
    {
        const NetworkFolder source = localSource(mediaFolder("Old", "a.mp4"), "Movie");
        NetworkFolder::writeList(Global::pref, listKey(true), {source});
        QVERIFY(pressCell(true));
        SourceSettingPage *settings = waitForSettings(true);
        QVERIFY(settings);
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceCard0"));
        // Held, Select opens the rename and delete dialog; a short press would choose the source
        // instead.
        m_app->hold(Qt::Key_Select);
        QTRY_VERIFY(nav()->topAs<RenameDeleteDialog>());
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        m_app->key(Qt::Key_Return);
        // The keyboard opens over the name field, on its text; a physical keyboard types
        // into it and Enter is its Done, which saves.
        QVERIFY(m_app->waitForKeyboardOver("WebdavEditPage"));
        QCOMPARE(nav()->topAs<OnScreenKeyboard>()->text(), QStringLiteral("Old"));

        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        // Selects the old name so that the typed text replaces it. Three spaces count as no name:
        // the toast appears, the edit page stays and focus returns to its field.
        m_app->key(Qt::Key_A, Qt::ControlModifier);
        type("   ");
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("nameField"));
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Name Can No Be Null"));
        m_app->key(Qt::Key_A, Qt::ControlModifier);
        // Typed straight into the field this time, with the on-screen keyboard closed, so Down
        // moves on to the save button.
        type("Films");
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("saveButton"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->top(), settings);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceCard0"));
        QCOMPARE(settings->names(), QStringList{"Films"});
        // Only the name differs; the path is expected to stay on ".../Old", as renaming a source
        // does not rename its folder.
        NetworkFolder renamed = source;
        renamed.name = "Films";
        QCOMPARE(NetworkFolder::readList(Global::pref, listKey(true)), std::optional(QList<NetworkFolder>{renamed}));
    }

    // Deleting the chosen source leaves the section opening it from home.
    void deleteKeepsTheChoice()
    {
        const NetworkFolder kept = localSource(mediaFolder("Kept", "a.mp4"), "Movie");
        const NetworkFolder chosen = localSource(mediaFolder("Chosen", "b.mp4"), "Movie");
        // The order fixes the cards: kept is sourceCard0 and chosen is sourceCard1, the one
        // deleted below.
        NetworkFolder::writeList(Global::pref, listKey(true), {kept, chosen});
        NetworkFolder::writeChosen(Global::pref, chosenKey(true), chosen);
        QVERIFY(pressCell(true));
        LocalFilesPage *browser = waitForBrowser(*chosen.path);
        QVERIFY(browser);
        SourceSettingPage *settings = settingsFromBrowser();
        QVERIFY(settings);
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Right);
        QCOMPARE(focusName(), QStringLiteral("sourceCard1"));
        m_app->hold(Qt::Key_Select);
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("deleteSourceButton"));
        m_app->key(Qt::Key_Select);
        QTRY_COMPARE(nav()->top(), settings);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceCard0")); // the nearest card left
        QVERIFY(!m_app->find("sourceCard1"));
        QCOMPARE(NetworkFolder::readList(Global::pref, listKey(true)), std::optional(QList<NetworkFolder>{kept}));

        m_app->key(Qt::Key_Escape);
        // The same browser page is still beneath the settings; deleting its source did not close
        // or replace it.
        QTRY_COMPARE(nav()->top(), browser);
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->depth(), 1);
        QTRY_COMPARE(focusName(), QStringLiteral("moviesCell"));
        m_app->key(Qt::Key_Return);
        // Home goes by the stored choice and not by the list, and the folder itself is still on
        // disk, so it opens as before.
        QVERIFY(waitForBrowser(*chosen.path));
    }

    // Renaming the source in use from inside its section: the card stays marked, the choice
    // takes the new name, and the browser beneath shows it.
    void renameInUseRetitlesTheSection()
    {
        const NetworkFolder chosen = localSource(mediaFolder("Chosen", "b.mp4"), "Movie");
        NetworkFolder::writeList(Global::pref, listKey(true), {chosen});
        NetworkFolder::writeChosen(Global::pref, chosenKey(true), chosen);
        QVERIFY(pressCell(true));
        QVERIFY(waitForBrowser(*chosen.path));
        SourceSettingPage *settings = settingsFromBrowser();
        QVERIFY(settings);
        // Seen before the rename as well, so that the check after it shows the mark was kept.
        QTRY_VERIFY(m_app->find("sourceCard0Mark"));
        m_app->key(Qt::Key_Down);
        m_app->hold(Qt::Key_Select);
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        m_app->key(Qt::Key_Return);
        // Typed into the keyboard over the name field; Back leaves the name in it.
        QVERIFY(m_app->waitForKeyboardOver("WebdavEditPage"));
        m_app->key(Qt::Key_A, Qt::ControlModifier);
        type("Evening films");
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(focusName(), QStringLiteral("nameField"));
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->top(), settings);
        QVERIFY(m_app->find("sourceCard0Mark"));
        NetworkFolder renamed = chosen;
        renamed.name = "Evening films";
        // The stored choice is a copy apart from the list, so it has to take the new name too,
        // with its path unchanged.
        QCOMPARE(NetworkFolder::readChosen(Global::pref, chosenKey(true)), std::optional(renamed));

        m_app->key(Qt::Key_Escape);
        // Makes sure a browser is on top before the next line dereferences it; its title may
        // follow a little later, hence the second wait.
        QTRY_VERIFY(nav()->topAs<LocalFilesPage>());
        QTRY_COMPARE(nav()->topAs<LocalFilesPage>()->folderName(), QStringLiteral("Evening films"));
        QCOMPARE(nav()->depth(), 2);
    }
};

QTEST_MAIN(SourceSettingKeysTest)
#include "SourceSettingKeysTest.moc"
