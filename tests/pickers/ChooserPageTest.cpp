/*
 * Opens the choosers through ScreenFilePicker and drives the page by its own methods, openRow()
 * and handleAction(), without keys or a window harness. A folder is read away from the UI thread,
 * so a test has to wait for the rows after each move before it looks at them; open() and select()
 * do this waiting. Answers from the picker collect in m_answers, and the folder used last is kept
 * in m_prefs. init() builds the folder tree and a navigator with one recorded screen at the
 * bottom, so a depth of 1 means that the chooser has closed.
 */
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "platform/pickers/ChooserArgs.h"
#include "platform/pickers/ChooserPage.h"
#include "platform/pickers/ChooserPlaces.h"
#include "platform/pickers/PickerScreens.h"
#include "platform/pickers/ScreenFilePicker.h"
#include "platform/store/PreferenceStore.h"

#include "RecordedScreen.h"

#include <QtTest>

#include <unistd.h>

namespace {

// Keeps the order of the rows, so one comparison checks both content and sorting, and an index in
// the result is a row number.
QStringList namesOf(const ChooserEntries &entries)
{
    QStringList out;
    for (const ChooserEntry &entry : entries)
        out.append(entry.name);
    return out;
}

// Places carry labels such as "Home", so tests tell them apart by path.
QStringList pathsOf(const ChooserEntries &entries)
{
    QStringList out;
    for (const ChooserEntry &entry : entries)
        out.append(entry.path);
    return out;
}

using Types = QList<FilePicker::TypeGroup>;

} // namespace

// The folder and file choosers as screens on a navigator, answering through the program's
// picker, on a folder tree of the test's own under a HOME of its own.
class ChooserPageTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by the fixture through a plain pointer and deleted in cleanup(). A test that deletes
    // it earlier must set it to null.
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    std::unique_ptr<ScreenFilePicker> m_picker;
    // One item for each answer, with nullopt for nothing chosen. Comparing the whole list also
    // proves that the picker answered exactly once.
    QList<std::optional<QString>> m_answers;

    // A level below the temporary directory, which leaves room beside it for the preferences file
    // and the mount roots, outside HOME.
    QString home() const { return m_dir->filePath("home"); }
    QString tree() const { return home() + "/Tree"; }
    // Entries of `folder`; a name ending in "/" is a folder.
    static bool make(const QString &folder, const QStringList &names)
    {
        for (const QString &name : names) {
            // mkpath also creates the parents, so "Alpha/inner/" makes two folders. A file needs
            // its folder to exist already, so folders have to be made first.
            if (name.endsWith('/')) {
                if (!QDir().mkpath(folder + '/' + name))
                    return false;
            } else if (QFile file(folder + '/' + name); !file.open(QIODevice::WriteOnly)) {
                return false;
            }
        }
        return true;
    }
    // Opens the chooser through the picker and waits for its places.
    ChooserPage *open(const std::optional<Types> &types, const QString &start)
    {
        const auto answer = [this](const std::optional<QString> &path) { m_answers.append(path); };
        // No types at all means a folder is wanted; an empty list of types would still open the
        // file chooser.
        if (types)
            m_picker->pickFile(*types, start, answer);
        else
            m_picker->pickDirectory(start, answer);
        auto *page = m_nav->topAs<ChooserPage>();
        return page && listed(page) ? page : nullptr;
    }
    // qWaitFor keeps the event loop running, which lets the result of a read reach the page. After
    // five seconds it gives up and returns false.
    static bool listed(ChooserPage *page)
    {
        return QTest::qWaitFor([page] { return page->ready() && !page->loading(); }, 5000);
    }
    // Gives -1 when no row has that name; letter case matters.
    static int rowOf(ChooserPage *page, const QString &name)
    {
        return int(namesOf(page->entries()).indexOf(name));
    }
    // Select on the row of that name (a place is named by its path), then the new rows.
    static bool select(ChooserPage *page, const QString &nameOrPath)
    {
        // The name is tried first. A full path holds slashes, which a folder's or file's name
        // cannot, so tree() falls through to the search by path.
        int row = rowOf(page, nameOrPath);
        if (row < 0)
            row = int(pathsOf(page->entries()).indexOf(nameOrPath));
        if (row < 0)
            return false;
        page->openRow(row);
        // Choosing a row closes the page, and then there are no new rows to wait for. This is
        // asked before the event loop runs again.
        return !page->isOpen() || listed(page);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The environment must be set before a chooser looks up its places, or the real user's
        // folders would show up. XDG_CONFIG_HOME moves too, because user-dirs.dirs is kept there
        // and can name folders elsewhere.
        qputenv("HOME", home().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home() + "/.config").toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home() + "/Documents").toUtf8());
        QVERIFY(make(home(), {"Tree/"}));
        // The names are picked for sorting and filtering: plain text order would put "Disc 10"
        // before "disc 2", extensions come in both cases, and two names are hidden. beta is empty
        // and Alpha holds only a folder.
        QVERIFY(make(tree(), {"Alpha/inner/", "beta/", "Disc 10/", "disc 2/", ".hidden/", "film.MKV", "list.m3u",
                              "notes.TXT", "readme.md", ".secret.m3u"}));
        QVERIFY(QFile::link(tree() + "/nowhere.m3u", tree() + "/gone.m3u")); // a broken link
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        const ScreenContext context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(context, "HomePage", {}));
        registerPickerScreens();
        m_picker = std::make_unique<ScreenFilePicker>(context);
        m_answers.clear();
    }
    void cleanup()
    {
        // The navigator goes while the picker and the preferences still exist. The directory goes
        // last, because the preferences file lies in it. The screens are unregistered so that the
        // next init() can register them afresh.
        delete m_nav;
        m_picker.reset();
        ScreenRegistry::unregisterAll();
        m_prefs = Preferences();
        m_dir.reset();
    }

    // Home, the user's folders that exist, the caller's folder and the last one used; never
    // read on the UI thread.
    void placesListTheFoldersThatExist()
    {
        // Pictures and Downloads are left out on purpose; the checks below expect them to be
        // missing from the places.
        QVERIFY(make(home(), {"Desktop/", "Documents/", "Music/", "Videos/Films/"}));
        m_prefs.setText(ChooserKeys::cachedChooserFolder, home() + "/Videos/Films");
        // Calls the picker directly, since open() would wait for the list and miss the moment when
        // the page is still loading with no rows.
        m_picker->pickDirectory(tree(), [](const std::optional<QString> &) {});
        auto *page = m_nav->topAs<ChooserPage>();
        QVERIFY(page);
        QVERIFY(page->loading());
        QCOMPARE(page->entries().size(), 0);
        QVERIFY(listed(page));
        QVERIFY(page->atPlaces());
        QCOMPARE(page->title(), QStringLiteral("Choose a Folder"));
        QCOMPARE(page->focusIndex(), 0);

        const ChooserEntries places = page->entries();
        // Only the two ends of the list are pinned down: five fixed places first, then the
        // caller's folder and the last one used. Other places may stand between them.
        QCOMPARE(namesOf(places.mid(0, 5)), (QStringList{"Home", "Desktop", "Documents", "Music", "Videos"}));
        QCOMPARE(pathsOf(places.mid(0, 5)), (QStringList{home(), home() + "/Desktop", home() + "/Documents",
                                                         home() + "/Music", home() + "/Videos"}));
        for (const ChooserEntry &place : places) {
            QVERIFY(place.kind == ChooserEntry::Kind::Place);
            QCOMPARE(place.detail, place.path);
        }
        QVERIFY(!pathsOf(places).contains(home() + "/Pictures"));
        QVERIFY(!pathsOf(places).contains(home() + "/Downloads"));
        QCOMPARE(places.at(places.size() - 2).path, tree());
        QCOMPARE(places.last().name, QStringLiteral("Last Used: Films"));
        QCOMPARE(places.last().path, home() + "/Videos/Films");

        // A place that is already listed comes once; a last folder that is gone not at all.
        QVERIFY(QDir(home() + "/Videos/Films").removeRecursively());
        page->close();
        // Music is now both a user folder and the caller's folder, and the preference still names
        // the folder just removed.
        page = open(std::nullopt, home() + "/Music");
        QVERIFY(page);
        QCOMPARE(pathsOf(page->entries()).count(home() + "/Music"), 1);
        QVERIFY(!namesOf(page->entries()).last().startsWith("Last Used"));
    }

    // The first list holds the roots, the second the mounted paths. Folders directly below a root
    // count as drives, and so does a mount deeper down, such as STICK, which does not even exist
    // on disk here. "/proc" and the temporary directory itself lie below no root and drop out, the
    // missing root adds nothing, and usb, found both ways, comes once.
    void drivesUnderTheMountRoots()
    {
        const QString media = m_dir->filePath("media"), mnt = m_dir->filePath("mnt"), none = m_dir->filePath("none");
        QVERIFY(make(media, {"alice/", "bob/"}));
        QVERIFY(make(mnt, {"usb/"}));
        const ChooserEntries drives =
            ChooserPlaces::drives({media, none, mnt}, {media + "/alice/STICK", "/proc", mnt + "/usb", m_dir->path()});
        QCOMPARE(pathsOf(drives), (QStringList{media + "/alice", media + "/alice/STICK", media + "/bob", mnt + "/usb"}));
        QCOMPARE(namesOf(drives), (QStringList{"alice", "STICK", "bob", "usb"}));
    }

    void listingAFolder_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<Types>("types");
        QTest::addColumn<QStringList>("rows");

        // Hidden entries and broken links stay out; natural order without letter case.
        QTest::newRow("folders, with the row choosing this one")
            << false << Types{} << QStringList{"Choose This Folder", "Alpha", "beta", "disc 2", "Disc 10"};
        QTest::newRow("folders, then the files of the kinds asked for, in any case")
            << true << Types{{"text", {"txt", "m3u"}}}
            << QStringList{"Alpha", "beta", "disc 2", "Disc 10", "list.m3u", "notes.TXT"};
        // ".mkv" finds film.MKV and "MD" finds readme.md, so a leading dot and letter case make no
        // difference. Files of both groups are sorted together.
        QTest::newRow("kinds from more than one group, written with a dot")
            << true << Types{{"video", {".mkv"}}, {"doc", {"MD"}}}
            << QStringList{"Alpha", "beta", "disc 2", "Disc 10", "film.MKV", "readme.md"};
    }
    void listingAFolder()
    {
        QFETCH(bool, files);
        QFETCH(Types, types);
        QFETCH(QStringList, rows);
        // In the folder case the types column is not used, as nullopt is passed in its place.
        ChooserPage *page = open(files ? std::optional(types) : std::nullopt, tree());
        QVERIFY(page);
        QCOMPARE(page->title(), files ? QStringLiteral("Choose a File") : QStringLiteral("Choose a Folder"));
        QVERIFY(select(page, tree()));
        QCOMPARE(page->location(), tree());
        QCOMPARE(page->title(), QStringLiteral("Tree"));
        QCOMPARE(namesOf(page->entries()), rows);
        QCOMPARE(page->focusIndex(), 0);
        QCOMPARE(page->message(), QString());
        QCOMPARE(page->rows()->rowCount(), rows.size());
        // Row 0 chooses the shown folder only in the folder chooser; in the file chooser it is the
        // folder "Alpha".
        QCOMPARE(page->rows()->index(0).data(ChooserRowModel::ChoosesFolderRole).toBool(), !files);
    }

    // Back goes up a level at a time with the focus on the folder left, past the top of the
    // disk to the places, and from there out with nothing chosen.
    void backWalksUpAndOut()
    {
        ChooserPage *page = open(std::nullopt, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        QVERIFY(select(page, "Alpha"));
        QVERIFY(select(page, "inner"));
        QCOMPARE(page->location(), tree() + "/Alpha/inner");
        // Even an empty folder has this one row, so it can be chosen itself.
        QCOMPARE(namesOf(page->entries()), QStringList{"Choose This Folder"});

        QVERIFY(page->handleAction(InputAction::Back));
        QVERIFY(listed(page));
        QCOMPARE(page->location(), tree() + "/Alpha");
        QCOMPARE(page->entries().at(page->focusIndex()).name, QStringLiteral("inner"));
        QVERIFY(page->handleAction(InputAction::Back));
        QVERIFY(listed(page));
        QCOMPARE(page->location(), tree());
        QCOMPARE(page->focusIndex(), 1); // "Alpha", below the row choosing this folder

        // The number of steps depends on where the temporary directory lies, so the loop runs
        // until the places appear. `from` is the folder just left: each Back must show its parent
        // with the focus on it. It is not updated on the step to the places, so it ends as "/".
        QString from = tree();
        while (!page->atPlaces()) {
            QVERIFY(page->handleAction(InputAction::Back));
            QVERIFY(listed(page));
            if (!page->atPlaces()) {
                QCOMPARE(page->location(), QFileInfo(from).absolutePath());
                QCOMPARE(page->entries().at(page->focusIndex()).path, from);
                from = page->location();
            }
        }
        QCOMPARE(from, QStringLiteral("/"));
        QCOMPARE(m_nav->top(), page);
        QVERIFY(m_answers.isEmpty());
        QVERIFY(page->handleAction(InputAction::Back));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_answers, (QList<std::optional<QString>>{std::nullopt}));
        // Leaving without a choice must not store a folder, however many were visited.
        QVERIFY(!m_prefs.has(ChooserKeys::cachedChooserFolder));
    }

    void choosing_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<QStringList>("walk"); // rows selected in Tree
        QTest::addColumn<QString>("chosen");     // below Tree
        QTest::addColumn<QString>("remembered"); // below Tree

        QTest::newRow("the folder shown") << false << QStringList{"disc 2", "Choose This Folder"} << "/disc 2"
                                          << "/disc 2";
        // For a file the remembered folder is the one that holds it, here Tree itself, so the part
        // below Tree is empty.
        QTest::newRow("a file") << true << QStringList{"notes.TXT"} << "/notes.TXT" << "";
    }
    void choosing()
    {
        QFETCH(bool, files);
        QFETCH(QStringList, walk);
        QFETCH(QString, chosen);
        QFETCH(QString, remembered);
        chosen.prepend(tree());
        remembered.prepend(tree());
        ChooserPage *page = open(files ? std::optional(Types{{"text", {"txt", "m3u"}}}) : std::nullopt, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        // The last row of the walk closes the chooser, and select() counts that as success.
        for (const QString &row : walk)
            QVERIFY2(select(page, row), qPrintable(row));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_answers, (QList<std::optional<QString>>{chosen}));
        QCOMPARE(m_prefs.getText(ChooserKeys::cachedChooserFolder), std::optional(remembered));

        // The next chooser offers the folder again, among the places.
        page = open(std::nullopt, home());
        // Home is already among the fixed places, so starting there adds no row of its own and the
        // remembered folder comes last.
        QVERIFY(page);
        QCOMPARE(page->entries().last().path, remembered);
        QVERIFY(select(page, remembered));
        QCOMPARE(page->location(), remembered);
    }

    void unreadableFolderSaysSo_data()
    {
        QTest::addColumn<bool>("removed"); // else without rights
        QTest::newRow("gone before it was read") << true;
        QTest::newRow("without rights") << false;
    }
    void unreadableFolderSaysSo()
    {
        QFETCH(bool, removed);
        // Permission bits do not stop root from reading, so the case without rights cannot be set
        // up.
        if (!removed && geteuid() == 0)
            QSKIP("root reads every folder");
        ChooserPage *page = open(std::nullopt, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        const QString beta = tree() + "/beta";
        if (removed)
            QVERIFY(QDir(beta).removeRecursively());
        else
            QVERIFY(QFile::setPermissions(beta, QFileDevice::WriteOwner));
        QVERIFY(select(page, "beta"));
        // The read is over by now, so the rights can come back, which lets cleanup() remove the
        // tree. When beta was removed this call fails, and its result is ignored.
        QFile::setPermissions(beta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The page still moves into the folder it could not read. That is why Back leads to Tree,
        // and why there is no row to focus.
        QCOMPARE(page->location(), beta);
        QCOMPARE(page->entries().size(), 0);
        QCOMPARE(page->focusIndex(), -1);
        QCOMPARE(page->message(), QStringLiteral("This folder cannot be read. Back goes up one level."));
        QVERIFY(page->handleAction(InputAction::Back));
        QVERIFY(listed(page));
        QCOMPARE(page->location(), tree());
        QCOMPARE(page->message(), QString());
    }

    // beta can be read but is empty, and a file chooser has no row for choosing the folder, so the
    // list stays empty. The message differs from the one for an unreadable folder.
    void folderWithNothingToChooseSaysSo()
    {
        ChooserPage *page = open(Types{{"text", {"txt"}}}, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        QVERIFY(select(page, "beta"));
        QCOMPARE(page->entries().size(), 0);
        QCOMPARE(page->message(), QStringLiteral("No folder or file to choose here."));
    }

    // A folder left before it was read does not replace the one shown after it.
    void answerForAFolderLeftIsDropped()
    {
        const QString big = tree() + "/big";
        QVERIFY(QDir().mkpath(big));
        // Thousands of files make the read last, so that its answer can still be on the way when
        // Back is handled.
        for (int i = 0; i < 4000; ++i)
            QVERIFY(make(big, {QStringLiteral("list %1.m3u").arg(i)}));
        ChooserPage *page = open(Types{{"text", {"m3u"}}}, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        const QStringList treeRows = namesOf(page->entries());
        // openRow() and not select(), which would wait for the read to finish.
        page->openRow(rowOf(page, "big"));
        QVERIFY(page->loading());
        QCOMPARE(namesOf(page->entries()), treeRows); // nothing read on this thread
        QVERIFY(page->handleAction(InputAction::Back));
        QVERIFY(listed(page));
        QCOMPARE(page->location(), tree());
        // First the worker threads finish, then the event loop runs for a moment so that a late
        // answer is delivered. Without both, the checks below could pass before that answer had a
        // chance to do harm.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(50);
        QCOMPARE(page->location(), tree());
        QCOMPARE(namesOf(page->entries()), treeRows);
        QCOMPARE(page->entries().at(page->focusIndex()).name, QStringLiteral("big"));
    }

    // Rows of the previous folder do nothing while the next is read.
    void selectWhileReadingIsIgnored()
    {
        ChooserPage *page = open(std::nullopt, tree());
        QVERIFY(page);
        QVERIFY(select(page, tree()));
        // No event loop runs between the two calls, so Alpha is still being read at the second. If
        // that one counted, the chooser would close with Tree as its answer.
        page->openRow(rowOf(page, "Alpha"));
        page->openRow(0); // "Choose This Folder" of Tree, as the rows still show
        QVERIFY(listed(page));
        QCOMPARE(page->location(), tree() + "/Alpha");
        QVERIFY(page->isOpen());
        QVERIFY(m_answers.isEmpty());
    }

    // Once the program's navigator is gone the picker answers nothing at once.
    void pickerWithoutItsNavigatorAnswersNothing()
    {
        delete m_nav;
        // Null makes the delete in cleanup() do nothing instead of freeing the navigator twice.
        m_nav = nullptr;
        m_picker->pickDirectory(home(), [this](const std::optional<QString> &path) { m_answers.append(path); });
        // Compared without waiting, so the answer has to come during the call itself.
        QCOMPARE(m_answers, (QList<std::optional<QString>>{std::nullopt}));
    }
};

// The class is declared in a source file, so its moc output has to be included here for the test
// slots to be found.
QTEST_MAIN(ChooserPageTest)
#include "ChooserPageTest.moc"
