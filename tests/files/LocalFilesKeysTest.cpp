/*
 * Makes folders of empty files, opens the folder browser on them through the frame's context, then
 * sends keys and reads the focus back as the object name of the focused item. init() starts a new
 * harness for each test and puts a recording screen in the player's place. The temporary directory
 * lasts for the whole class, so the two tests use different folder names.
 */
#include "AppHarness.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/local/LocalFilesPage.h"
#include "main/MyApp.h"

#include "RecordedScreen.h"

#include <QtTest>

// The local folder browser in the real window, driven by keys only.
class LocalFilesKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_dir;
    Navigator *nav() const { return m_app->navigator(); }
    // Gives an empty string while nothing has the focus, so the polling compares can run before
    // the first row takes it.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }

    QString folderOf(int files, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(path);
        for (int i = 0; i < files; ++i) {
            QFile f(path + QStringLiteral("/clip %1.mp4").arg(i));
            if (!f.open(QIODevice::WriteOnly))
                return {};
        }
        return path;
    }
    LocalFilesPage *open(const QString &path)
    {
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        frame->context().open({"LocalFilesPage", QVariant::fromValue(LocalBrowseArgs{"Clips", path, "Movie", true})});
        auto *page = nav()->topAs<LocalFilesPage>();
        // Null when another screen is on top or the listing isn't ready within 10 seconds; callers
        // check the pointer before going on.
        return page && QTest::qWaitFor([page] { return page->ready(); }, 10000) ? page : nullptr;
    }
    bool inSight(QQuickItem *item) const
    {
        // The row's box is mapped into the list's own coordinates, where the visible part runs
        // from 0 to the list's height. A row cut at either edge counts as out of sight: a top of
        // -10 fails.
        QQuickItem *list = m_app->find("fileList");
        const QRectF box = item->mapRectToItem(list, QRectF(0, 0, item->width(), item->height()));
        return box.top() >= 0 && box.bottom() <= list->height();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
        RecordedScreen::standIn({"FileVideoPlayer"});
    }
    void cleanup() { m_app.reset(); }

    void arrowsWalkALongListThatFollows()
    {
        LocalFilesPage *page = open(folderOf(80, "long"));
        QVERIFY(page);
        QTRY_COMPARE(focusName(), QStringLiteral("fileRow0"));
        for (int i = 0; i < 50; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("fileRow50"));
        QTRY_VERIFY(inSight(m_app->focusItem()));
        for (int i = 0; i < 50; ++i)
            m_app->key(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("fileRow0"));
        QTRY_VERIFY(inSight(m_app->focusItem()));

        // Past the first row the focus goes up into the title bar and comes back.
        m_app->key(Qt::Key_Up);
        QVERIFY(m_app->focusItem());
        QVERIFY(!focusName().startsWith("fileRow"));
        m_app->key(Qt::Key_Down);
        QVERIFY(focusName().startsWith("fileRow"));

        for (int i = 0; i < 3; ++i)
            m_app->key(Qt::Key_Down);
        // The row is read from the focus, not assumed, because the return from the title bar is
        // only known to land on some row.
        const QString chosen = focusName();
        m_app->key(Qt::Key_Select);
        QTRY_COMPARE(nav()->top()->objectName(), QStringLiteral("FileVideoPlayer"));
        const auto args = static_cast<RecordedScreen *>(nav()->top())->args.value<PlayerArgs>();
        // The number after "fileRow" is the index into the shown entries: "fileRow3" gives 3.
        QCOMPARE(args.media()->displayName(),
                 page->ventities().at(chosen.mid(QStringLiteral("fileRow").size()).toInt()).name());
        m_app->key(Qt::Key_Escape);
        // The same page object must be back on top, with the focus on the row that was opened.
        QTRY_COMPARE(nav()->top(), page);
        QTRY_COMPARE(focusName(), chosen);
    }

    void emptyFolderFocusesTheTitleBar()
    {
        LocalFilesPage *page = open(folderOf(0, "empty"));
        QVERIFY(page);
        QTRY_COMPARE(focusName(), QStringLiteral("backButton"));
        QVERIFY(m_app->find("emptyFolderText"));
        QVERIFY(m_app->find("switchSourceButton"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->depth(), 1);
    }
};

QTEST_MAIN(LocalFilesKeysTest)
#include "LocalFilesKeysTest.moc"
