#include "AppHarness.h"

#include "atv/ChannelListAddPage.h"
#include "common/Navigator.h"
#include "components/ChoiceDialog.h"
#include "global/Global.h"
#include "models/NetworkFolder.h"
#include "platform/pickers/ChooserPage.h"
#include "platform/pickers/FileChooser.h"
#include "platform/pickers/FilePicker.h"
#include "platform/pickers/FolderChooser.h"
#include "setting/sources/SourceSettingPage.h"
#include "tool/PrefKeys.h"

#include <QtTest>

// The choosers in the real window, opened by the screens that use them, driven by keys as
// a remote sends them (and by the mouse), under a HOME of the test's own.
class ChooserKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<QTemporaryDir> m_home;
    Navigator *nav() const { return m_app->navigator(); }
    QString home() const { return m_home->path(); }
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    void keys(Qt::Key key, int times)
    {
        for (int i = 0; i < times; ++i)
            m_app->key(key);
    }
    template <typename T>
    T *waitForTop(const QString &focus)
    {
        const bool shown = QTest::qWaitFor([&] { return nav()->topAs<T>() && focusName() == focus; }, 10000);
        return shown ? nav()->topAs<T>() : nullptr;
    }
    // The chooser on top, listed, its focus on that row.
    ChooserPage *waitForRow(int row)
    {
        const QString name = QStringLiteral("chooserRow%1").arg(row);
        const bool shown = QTest::qWaitFor(
            [&] {
                auto *chooser = nav()->topAs<ChooserPage>();
                return chooser && !chooser->loading() && focusName() == name;
            },
            10000);
        return shown ? nav()->topAs<ChooserPage>() : nullptr;
    }
    // Home → Movies → Add Media → Local Folder.
    bool openFolderChooserFromMovies()
    {
        for (int i = 0; i < 3 && focusName() != QLatin1String("moviesCell"); ++i)
            m_app->key(Qt::Key_Right);
        m_app->key(Qt::Key_Return);
        if (!waitForTop<SourceSettingPage>("addSourceButton"))
            return false;
        m_app->key(Qt::Key_Return);
        if (!waitForTop<ChoiceDialog>("addWebdavButton"))
            return false;
        keys(Qt::Key_Down, 3);
        if (focusName() != QLatin1String("addLocalFolderButton"))
            return false;
        m_app->key(Qt::Key_Return);
        return waitForRow(0) && nav()->topAs<FolderChooser>();
    }
    // Home → Live TV → add → a name → Add From File.
    bool openFileChooserFromLiveTv()
    {
        if (focusName() != QLatin1String("tvCell"))
            return false;
        m_app->key(Qt::Key_Return);
        if (!waitForTop<Screen>("addSourceButton"))
            return false;
        m_app->key(Qt::Key_Return);
        // The keyboard opens over the name field; typed into, Back leaves the name there.
        if (!m_app->waitForKeyboardOver("ChannelListAddPage"))
            return false;
        for (const char c : {'M', 'i', 'n', 'e'})
            QTest::keyClick(m_app->view(), c);
        m_app->key(Qt::Key_Escape);
        if (!waitForTop<ChannelListAddPage>("nameField"))
            return false;
        keys(Qt::Key_Down, 3);
        if (focusName() != QLatin1String("fileButton"))
            return false;
        m_app->key(Qt::Key_Return);
        return waitForRow(0) && nav()->topAs<FileChooser>();
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home().toUtf8());
        for (const QString &folder : {"Music", "Videos/Films", "Lists"})
            QVERIFY(QDir(home()).mkpath(folder));
        for (const QString &file : {"Lists/tv.M3U", "Lists/clip.mp4"})
            QVERIFY(QFile(home() + '/' + file).open(QIODevice::WriteOnly));
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        m_app.reset();
        m_home.reset();
    }

    // Back from the places leaves with nothing chosen, the focus on the control that opened it.
    void cancelReturnsTheFocusToTheOpener_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<QString>("opener");
        QTest::newRow("folder, from the Movies sources") << false << "addSourceButton";
        QTest::newRow("file, from Live TV's new list") << true << "fileButton";
    }
    void cancelReturnsTheFocusToTheOpener()
    {
        QFETCH(bool, files);
        QFETCH(QString, opener);
        QVERIFY(files ? openFileChooserFromLiveTv() : openFolderChooserFromMovies());
        Screen *below = nav()->at(nav()->depth() - 2);
        QVERIFY(nav()->topAs<ChooserPage>()->atPlaces());
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->top(), below);
        QTRY_COMPARE(focusName(), opener);
        QTest::qWait(100); // and it stays there
        QCOMPARE(focusName(), opener);
        if (auto *add = qobject_cast<ChannelListAddPage *>(below))
            QVERIFY(!add->busy());
        else
            QVERIFY(!Global::pref.has(PrefKeys::cachedNetworkFoldersMovie));
    }

    // Down into Videos and Films, Back up twice (the focus on the folder left each time),
    // into Music and its row choosing it: the Movies source list holds Music.
    void walkAndChooseAFolder()
    {
        QVERIFY(openFolderChooserFromMovies());
        auto *settings = qobject_cast<SourceSettingPage *>(nav()->at(nav()->depth() - 2));
        m_app->key(Qt::Key_Return); // Home: Choose This Folder, Lists, Music, Videos
        QVERIFY(waitForRow(0));
        // Up from the first row reaches the way up, not the window's buttons; Down comes back.
        m_app->key(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("chooserUpButton"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("chooserRow0"));
        keys(Qt::Key_Down, 3);
        QCOMPARE(focusName(), QStringLiteral("chooserRow3"));
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForRow(0));
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Return);
        ChooserPage *chooser = waitForRow(0);
        QVERIFY(chooser);
        QCOMPARE(chooser->location(), home() + "/Videos/Films");
        QVERIFY(m_app->find("chooserPath"));
        QCOMPARE(m_app->find("chooserPath")->property("text").toString(), home() + "/Videos/Films");

        m_app->key(Qt::Key_Escape);
        QVERIFY(waitForRow(1)); // Films
        QCOMPARE(chooser->location(), home() + "/Videos");
        m_app->key(Qt::Key_Escape);
        QVERIFY(waitForRow(3)); // Videos
        QCOMPARE(chooser->location(), home());
        m_app->key(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("chooserRow2"));
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForRow(0));
        QCOMPARE(chooser->location(), home() + "/Music");
        m_app->key(Qt::Key_Return);

        QTRY_COMPARE(nav()->top(), settings);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceCard0"));
        const auto list = NetworkFolder::readList(Global::pref, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(list && list->size() == 1);
        QCOMPARE(list->first().path, home() + "/Music");
        QCOMPARE(list->first().name, QStringLiteral("Music"));
    }

    // Only the kinds asked for are listed; Select on one chooses it.
    void fileChosenByKeys()
    {
        std::optional<QString> answer;
        bool answered = false;
        FilePicker::current().pickFile({{"lists", {"m3u"}}}, home(), [&](const std::optional<QString> &path) {
            answer = path;
            answered = true;
        });
        QVERIFY(waitForRow(0));
        m_app->key(Qt::Key_Return); // Home: Lists, Music, Videos
        ChooserPage *chooser = waitForRow(0);
        QVERIFY(chooser);
        QCOMPARE(chooser->entries().size(), 3);
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForRow(0));
        QCOMPARE(chooser->entries().size(), 1);
        QCOMPARE(chooser->entries().first().name, QStringLiteral("tv.M3U"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(answered);
        QCOMPARE(answer, std::optional(home() + "/Lists/tv.M3U"));
        QCOMPARE(nav()->depth(), 1);
        QTRY_COMPARE(focusName(), QStringLiteral("tvCell"));
    }

    // A folder that cannot be read says so, and the way up takes the focus.
    void unreadableFolderFocusesTheWayUp()
    {
        FilePicker::current().pickDirectory(home(), [](const std::optional<QString> &) {});
        QVERIFY(waitForRow(0));
        m_app->key(Qt::Key_Return);
        ChooserPage *chooser = waitForRow(0);
        QVERIFY(chooser);
        QVERIFY(QDir(home() + "/Music").removeRecursively());
        keys(Qt::Key_Down, 2);
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForTop<ChooserPage>("chooserUpButton"));
        QVERIFY(m_app->find("chooserMessage"));
        QVERIFY(!m_app->find("chooserRow0"));
        m_app->key(Qt::Key_Return);
        QVERIFY(waitForRow(0));
        QCOMPARE(chooser->location(), home());
        QVERIFY(!m_app->find("chooserMessage"));
    }

    // A mouse works too: a click opens a row, the up control goes up, a click chooses.
    void mouseClicksOpenAndChoose()
    {
        std::optional<QString> answer;
        FilePicker::current().pickDirectory(home(), [&](const std::optional<QString> &path) { answer = path; });
        ChooserPage *chooser = waitForRow(0);
        QVERIFY(chooser);
        m_app->click(m_app->find("chooserRow0"));
        QTRY_COMPARE(chooser->location(), home());
        QTRY_VERIFY(!chooser->loading() && m_app->find("chooserRow3"));
        m_app->click(m_app->find("chooserRow3"));
        QTRY_COMPARE(chooser->location(), home() + "/Videos");
        QTRY_VERIFY(!chooser->loading());
        m_app->click(m_app->find("chooserUpButton"));
        QTRY_COMPARE(chooser->location(), home());
        QTRY_VERIFY(!chooser->loading() && m_app->find("chooserRow0"));
        m_app->click(m_app->find("chooserRow0"));
        QTRY_COMPARE(answer, std::optional(home()));
    }
};

QTEST_MAIN(ChooserKeysTest)
#include "ChooserKeysTest.moc"
