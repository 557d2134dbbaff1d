/*
 * Drives the source list screens in a running app window with key and mouse events, and checks the
 * focus, the screen on top and the stored preferences after each step. init() starts a new app for
 * each test, and openFromHome() stores the sources before it opens the page, then waits until the
 * add button has focus, so the keys that follow start from a known place. Steps that take time are
 * checked with the retrying QTRY_ macros, while plain focus moves are checked at once. cleanup()
 * ends the app before it clears the screen registry.
 */
#include "AppHarness.h"
#include "TestHttpServer.h"
#include "atv/ChannelListActionDialog.h"
#include "atv/ChannelListAddPage.h"
#include "atv/ChannelListEditPage.h"
#include "atv/ChannelListStore.h"
#include "atv/TvSettingPage.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "global/Global.h"
#include "home_page/HomePage.h"
#include "platform/keyboard/OnScreenKeyboard.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include "tool/LoadingOverlay.h"

#include <QtTest>

namespace {

// Takes the player's place in the registry. The object name is what matters: the test recognises
// the screen on top by it.
class PlayerStandIn : public Screen
{
public:
    explicit PlayerStandIn(const ScreenContext &context) : Screen(context, QStringLiteral("none.qml"))
    {
        setObjectName(QStringLiteral("LiveTvPlayer"));
    }
};

// Alpha has no group and Beta names the group Sport, so a load of this text stores two groups.
const QByteArray kText = "Alpha,http://x/a\nBeta,Sport,http://x/b\n";

} // namespace

// The source screens in the real window, driven by keys only.
class TvSettingKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    Navigator *nav() const { return m_app->navigator(); }

    // The keys go to the window, so the text lands in whatever has focus at that moment.
    // toLatin1() gives 0 for a character outside Latin-1, so keep the typed text within that
    // range.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_app->view(), c.toLatin1());
    }
    // With no focus item this gives an empty string, so a comparison fails with a readable message
    // and no null pointer is followed.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    void holdSelect() { m_app->hold(Qt::Key_Select); }
    // From the home screen's TV cell, as on a fresh install.
    TvSettingPage *openFromHome(const QList<MyChannelList> &sources)
    {
        ChannelListStore::saveSources(Global::pref, sources);
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer. A failed step gives nullptr, and the caller checks that.
        if (focusName() != QLatin1String("tvCell"))
            return nullptr;
        m_app->key(Qt::Key_Return);
        // Both conditions matter: keys sent when the page is on top but its button has no focus
        // yet would go elsewhere.
        if (!QTest::qWaitFor([this] { return nav()->topAs<TvSettingPage>() && focusName() == "addSourceButton"; }, 20000))
            return nullptr;
        return nav()->topAs<TvSettingPage>();
    }
    // Rows count from 0. A missing row gives an empty text, the same as a row that has none.
    QString rowText(int index) const
    {
        QQuickItem *row = m_app->find("sourceRow" + QString::number(index));
        return row ? row->property("text").toString() : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        m_app.reset();
        ScreenRegistry::unregisterAll();
    }

    void addFromAnAddress()
    {
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.body = kText;
        server.setAnswer("/tv.txt", answer);
        TvSettingPage *page = openFromHome({});
        QVERIFY(page);
        QCOMPARE(page->origin(), QStringLiteral("home"));

        m_app->key(Qt::Key_Return);
        // The keyboard opens over the name field; a physical keyboard types into it.
        QVERIFY(m_app->waitForKeyboardOver("ChannelListAddPage"));
        type("My TV");
        m_app->key(Qt::Key_Return); // Done: on to the address
        QCOMPARE(focusName(), QStringLiteral("urlField"));
        m_app->key(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("nameField"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("urlField"));
        type(server.url("/tv.txt").toString());
        m_app->key(Qt::Key_Left); // inside the text: the cursor moves, focus stays
        QCOMPARE(focusName(), QStringLiteral("urlField"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("doneButton"));
        m_app->key(Qt::Key_Select);

        // The page that opened the add screen comes back as the same object, so the new row has to
        // appear in a page that was already open.
        QTRY_COMPARE(nav()->top(), page);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceRow0"));
        QCOMPARE(rowText(0), QStringLiteral("My TV"));
        const QList<MyChannelList> expected{{"My TV", server.url("/tv.txt").toString(), "url"}};
        QCOMPARE(ChannelListStore::loadSources(Global::pref), expected);
    }

    void renameRefusesSpacesThenRenames()
    {
        TvSettingPage *page = openFromHome({{"Old", "http://h/old", "url"}, {"Other", "http://h/other", "url"}});
        QVERIFY(page);
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceRow0"));
        holdSelect();
        QTRY_VERIFY(nav()->topAs<ChannelListActionDialog>());
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        // Gives a late repeat or release of the held key time to act on the focused button.
        // Without the pause the next check could pass too early.
        QTest::qWait(50);
        QVERIFY(nav()->topAs<ChannelListActionDialog>()); // the rest of the hold chose nothing

        m_app->key(Qt::Key_Return);
        // The keyboard opens over the name field, on its text; a physical keyboard types
        // into it and Enter is its Done, which saves.
        QVERIFY(m_app->waitForKeyboardOver("ChannelListEditPage"));
        QCOMPARE(nav()->topAs<OnScreenKeyboard>()->text(), QStringLiteral("Old"));
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        // Selects the old name, so that the spaces replace it. Without this the field would still
        // hold "Old" and the save would not be refused.
        m_app->key(Qt::Key_A, Qt::ControlModifier);
        type("   ");
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("nameField"));
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Name Can No Be Null"));
        QVERIFY(nav()->topAs<ChannelListEditPage>());

        m_app->key(Qt::Key_A, Qt::ControlModifier);
        type("New");
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("guideField"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("saveButton"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->top(), page);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceRow0"));
        QCOMPARE(rowText(0), QStringLiteral("New"));
        // Only the name changes: the address and the third field stay as they were, and the source
        // keeps its place at the front.
        QCOMPARE(ChannelListStore::loadSources(Global::pref).first(), (MyChannelList{"New", "http://h/old", "url"}));
    }

    void deleteByHeldSelect()
    {
        TvSettingPage *page = openFromHome({{"A", "http://h/a", "url"}, {"B", "http://h/b", "url"}});
        QVERIFY(page);
        // The first Down leaves the add button for row 0, the second reaches row 1.
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceRow1"));
        holdSelect();
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("deleteSourceButton"));
        m_app->key(Qt::Key_Select);
        QTRY_COMPARE(nav()->top(), page);
        QTRY_COMPARE(focusName(), QStringLiteral("sourceRow0")); // the nearest row left
        QVERIFY(!m_app->find("sourceRow1"));
        QCOMPARE(ChannelListStore::loadSources(Global::pref), (QList<MyChannelList>{{"A", "http://h/a", "url"}}));

        holdSelect();
        QTRY_COMPARE(focusName(), QStringLiteral("renameSourceButton"));
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("addSourceButton")); // no rows left
        // Deleting the last source removes the stored value itself and does not leave an empty
        // list behind.
        QVERIFY(!Global::pref.getRaw(PrefKeys::cachedMyChannelLists));
    }

    void mouseLongPressOpensTheMenu()
    {
        TvSettingPage *page = openFromHome({{"A", "http://h/a", "url"}});
        QVERIFY(page);
        QQuickItem *row = m_app->find("sourceRow0");
        QVERIFY(row);
        const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        // The button stays down while the test waits, so it is the hold that opens the menu and
        // not the release, which is sent only once the dialog is on top.
        QTest::mousePress(m_app->view(), Qt::LeftButton, Qt::NoModifier, centre);
        QTRY_VERIFY(nav()->topAs<ChannelListActionDialog>());
        QTest::mouseRelease(m_app->view(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(!page->busy()); // the press did not also load the row
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->top(), page);
        QTRY_COMPARE(focusName(), QStringLiteral("addSourceButton")); // a click does not move the focus
    }

    void fiftyFirstIsRefused()
    {
        QList<MyChannelList> sources;
        // Fills the list exactly to the limit, S0 to S49, so the next add is the fifty-first.
        for (int i = 0; i < 50; ++i)
            sources.append({"S" + QString::number(i), "http://h/" + QString::number(i), "url"});
        TvSettingPage *page = openFromHome(sources);
        QVERIFY(page);
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Return);
        // Checked without a retry: the refusal has to come within the key press itself.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("Limit 50"));
        QCOMPARE(nav()->top(), page);
        // The last row can still be reached by keys; the list scrolls to it.
        for (int i = 0; i < 50; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("sourceRow49"));
        QQuickItem *last = m_app->focusItem();
        // Compares the row's bottom edge, in window coordinates, with the window height. It is
        // retried because the scroll may still be under way when the focus has already moved.
        QTRY_VERIFY(last->mapToScene(QPointF(0, last->height())).y() <= m_app->view()->height());
    }

    void selectLoadsAndOpensThePlayerInItsPlace()
    {
        // Registered before the row is selected, because the load ends by opening a screen of this
        // name.
        ScreenRegistry::registerScreen("LiveTvPlayer", [](const ScreenContext &c) -> Screen * { return new PlayerStandIn(c); });
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.body = kText;
        server.setAnswer("/tv.txt", answer);
        TvSettingPage *page = openFromHome({{"web", server.url("/tv.txt").toString(), "url"}});
        QVERIFY(page);
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Select);
        QTRY_COMPARE(nav()->top()->objectName(), QStringLiteral("LiveTvPlayer"));
        // Home and the player make 2. If the player had been pushed on top of the settings page
        // the depth would be 3.
        QCOMPARE(nav()->depth(), 2);
        QVERIFY(nav()->at(0)->inherits("HomePage"));
        QCOMPARE(Global::pref.getInt(PrefKeys::cachedTvState), std::optional<qint64>(1));
        QCOMPARE(ChannelListStore::loadGroups(Global::pref, PrefKeys::cachedChannelLists).size(), 2);
    }

    // During a load the mask swallows clicks on the page, but the title bar's Back still
    // works by mouse and by key, and cancels the load.
    void backDuringALoadCancelsIt_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse on the title bar's Back") << true;
        QTest::newRow("Escape") << false;
    }
    void backDuringALoadCancelsIt()
    {
        QFETCH(bool, byMouse);
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.body = kText;
        // Ten seconds is longer than the default wait of the QTRY_ checks, so the load is still
        // running when Back is used.
        answer.delayMs = 10000;
        server.setAnswer("/slow.txt", answer);
        TvSettingPage *page = openFromHome({{"web", server.url("/slow.txt").toString(), "url"}});
        QVERIFY(page);
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Select);
        QTRY_VERIFY(LoadingOverlay::instance().shown());
        QQuickItem *mask = m_app->find("loadingMask");
        QVERIFY(mask);
        m_app->click(m_app->find("sourceRow0")); // swallowed
        QCOMPARE(nav()->top(), page);
        if (byMouse)
            m_app->click(m_app->find("backButton"));
        else
            m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->depth(), 1);
        QVERIFY(!LoadingOverlay::instance().shown());
        // Lets the event loop run on, so that anything the cancelled load left queued could still
        // act before the stored groups are checked.
        QTest::qWait(300);
        QCOMPARE(ChannelListStore::loadGroups(Global::pref, PrefKeys::cachedChannelLists).size(), 0);
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end.
QTEST_MAIN(TvSettingKeysTest)
#include "TvSettingKeysTest.moc"
