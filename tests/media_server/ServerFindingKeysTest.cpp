/*
 * Drives the add page in the app's window with key presses and reads the outcome from the focused
 * item, the navigator's top and the result the page hands back. init() starts a media server and a
 * responder that announces it, puts the responder's target in the environment, and only then
 * starts the app, so that the page's discovery finds the server. The helpers build on each other:
 * pushAddPage() opens the page, openAddPage() also waits for the focus on the server found, and
 * pressUntil() walks the focus while checking the focus rule.
 */
#include "AppHarness.h"
#include "DiscoveryResponder.h"
#include "FocusInvariant.h"
#include "MediaServerFixture.h"

#include "common/Navigator.h"
#include "main/MyApp.h"
#include "media_server/MediaServerAddPage.h"
#include "media_server/QuickConnect.h"
#include "media_server/QuickConnectPage.h"
#include "media_server/ServerDiscovery.h"
#include "platform/keyboard/OnScreenKeyboard.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"

#include <QtTest>

// The media-server add screen in the real window, by arrows, Return and Escape only: a
// server found on the network, chosen, and signed in by a code approved elsewhere.
class ServerFindingKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<MediaServerFixture> m_server;
    std::unique_ptr<DiscoveryResponder> m_responder;
    std::unique_ptr<AppHarness> m_app;
    // Empty until the page's result callback runs, so has_value() tells that the page has closed,
    // even when the variant inside is null. init() empties it for each test.
    std::optional<QVariant> m_result;

    // An empty name when nothing has the focus, so that comparisons simply fail instead of
    // reaching through a null item.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    // Polls for up to 1500 ms, since the rule may be broken for a moment while screens change.
    // Returns the last problem seen, or an empty string once the rule holds; that string already
    // tells the outcome, so the result of the wait is dropped.
    QString settledViolation() const
    {
        QString problem;
        (void)QTest::qWaitFor([&] {
            problem = FocusInvariant::violation(m_app->view(), m_app->navigator());
            return problem.isEmpty();
        }, 1500);
        return problem;
    }
    // Presses `key` until the focus rests on `name`, the focus rule holding after each press.
    bool pressUntil(int key, const QString &name, int most = 12)
    {
        // The name is compared before each press, so no key is sent when the focus is already
        // there. The bound ends the walk when the name is never reached.
        for (int i = 0; i < most; ++i) {
            if (focusName() == name)
                return true;
            m_app->key(key);
            const QString problem = settledViolation();
            if (!problem.isEmpty()) {
                qWarning() << "after a press:" << problem;
                return false;
            }
        }
        // The loop does not look at the focus after its last press. With `most` at 1, one key is
        // sent and this comparison decides.
        return focusName() == name;
    }
    // Returns the page once its view exists and it is ready, or null after 10 seconds. It does not
    // wait for any focus, which lets firstFocus() act before a server has answered.
    MediaServerAddPage *pushAddPage()
    {
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        auto *page = new MediaServerAddPage(frame->context(), QStringLiteral("Jellyfin"));
        // The callback is the only writer of m_result apart from the reset in init(); it runs both
        // after a sign-in and when the page is left with Escape.
        m_app->navigator()->push(page, [this](const QVariant &result) { m_result = result; });
        if (!QTest::qWaitFor([page] { return page->view() && page->ready(); }, 10000))
            return nullptr;
        return page;
    }
    // The server found answers at once: it has the first focus.
    MediaServerAddPage *openAddPage()
    {
        MediaServerAddPage *page = pushAddPage();
        if (!page || !QTest::qWaitFor([&] { return focusName() == "foundServer0"; }, 5000))
            return nullptr;
        return page;
    }
    // In scene coordinates, so that items with different parents can be compared. A missing item
    // gives a null rectangle, which QRectF::contains() never counts as inside, so the check fails.
    QRectF sceneRect(const char *name) const
    {
        QQuickItem *item = m_app->find(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<MediaServerFixture>(MediaServerFixture::Mode::Current);
        m_server->enableQuickConnect();
        m_responder = std::make_unique<DiscoveryResponder>();
        m_responder->setAnswer("who is JellyfinServer?", DiscoveryResponder::reply(m_server->address(), "jf", "Den"));
        // Has to be set before a page is opened, since a discovery takes its target from the
        // environment when it is constructed.
        qputenv("TANDREL_DISCOVERY_TARGET", m_responder->target());
        m_result.reset();
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        // The window control is one instance shared by the tests, so full screen left on would
        // carry over into the next one.
        WindowControl::instance().leaveFullScreen();
        // The app goes before the responder and the server, so that no open page is still asking
        // them while they are destroyed.
        m_app.reset();
        qunsetenv("TANDREL_DISCOVERY_TARGET");
        m_responder.reset();
        m_server.reset();
    }

    // A remote user wants a server found first; the keyboard opens by itself over the name
    // only where none answers at once, and a server answering later leaves the focus where
    // the user put it: typing, or moved on by an arrow.
    void firstFocus_data()
    {
        QTest::addColumn<bool>("answersAtOnce");
        // With Down pressed the user has already chosen a place, so neither the keyboard nor a
        // late server may take the focus from it.
        QTest::addColumn<bool>("movesFirst"); // Down before any server has answered
        QTest::addColumn<bool>("answersLater");
        QTest::addColumn<QString>("firstFocus");
        QTest::addColumn<bool>("keyboardOpen");
        QTest::newRow("found at once") << true << false << false << "foundServer0" << false;
        QTest::newRow("found while typing") << false << false << true << "nameField" << true;
        QTest::newRow("found after a move") << false << true << true << "addressField" << false;
        QTest::newRow("none found") << false << false << false << "nameField" << true;
    }
    void firstFocus()
    {
        QFETCH(bool, answersAtOnce);
        QFETCH(bool, movesFirst);
        QFETCH(bool, answersLater);
        QFETCH(QString, firstFocus);
        QFETCH(bool, keyboardOpen);
        if (!answersAtOnce) {
            // Replaces the responder from init(), which would answer at once. The target is
            // written again because the new responder is the one to be asked, and this must come
            // before the page is pushed.
            m_responder = std::make_unique<DiscoveryResponder>(); // silent until told
            qputenv("TANDREL_DISCOVERY_TARGET", m_responder->target());
        }
        MediaServerAddPage *page = pushAddPage();
        QVERIFY(page);
        page->discovery()->setRefreshMs(100);
        // Lets the silent responder speak, restarts the discovery rather than waiting for the next
        // round, and returns true once the page lists the server, or false after 5 seconds.
        const auto answer = [&] {
            m_responder->setAnswer("who is JellyfinServer?", DiscoveryResponder::reply(m_server->address(), "jf", "Den"));
            page->discovery()->start(); // asks again now
            return QTest::qWaitFor([page] { return page->foundServers().size() == 1; }, 5000);
        };
        // Down has to come while the first look is still open, or the keyboard would already be
        // over the name field. The server answers only after the move, and the focus checked below
        // must still be on the address field.
        if (movesFirst) {
            QTRY_COMPARE(focusName(), QString("nameField"));
            m_app->key(Qt::Key_Down);
            QCOMPARE(focusName(), firstFocus);
            QVERIFY(answer());
        }
        if (keyboardOpen) {
            QVERIFY(m_app->waitForKeyboardOver("MediaServerAddPage"));
        } else {
            QTRY_COMPARE(focusName(), firstFocus);
            // By this time the keyboard would have opened if it were going to; the page still
            // being on top shows that it did not.
            QTest::qWait(MediaServerAddPage::kFirstLookMs + 300); // past the first look
            QCOMPARE(m_app->navigator()->top(), page);
        }
        if (answersLater && keyboardOpen) {
            QVERIFY(answer());
            // Gives the page time to react to the new server, so that a wrongly moved focus would
            // show in the next two checks.
            QTest::qWait(300);
            QVERIFY(m_app->navigator()->topAs<OnScreenKeyboard>());
            QVERIFY(m_app->navigator()->top()->view()->isAncestorOf(m_app->focusItem()));
            // Escape closes the keyboard alone: the page must be on top again, not gone as well.
            m_app->key(Qt::Key_Escape);
            QTRY_COMPARE(m_app->navigator()->top(), page);
        } else if (keyboardOpen) {
            m_app->key(Qt::Key_Escape);
            QTRY_COMPARE(m_app->navigator()->top(), page);
        }
        // Checked again at the end, as the late answer or the closing of the keyboard may have
        // moved the focus since the first check.
        QTRY_COMPARE(focusName(), firstFocus);
        QVERIFY(settledViolation().isEmpty());
    }

    // In full screen the strip of servers found keeps inside the 5 % safe area, with the form.
    void finderInsideTheSafeArea()
    {
        QVERIFY(pushAddPage());
        QTRY_VERIFY(m_app->find("foundServer0"));
        WindowControl::instance().setFullScreen(true);
        QTRY_VERIFY(TitleBarStateModel::instance().isFullScreen());
        // The margin is 5 % on every side. A view of 1920 by 1080 gives a rectangle from 96, 54
        // with a size of 1728 by 972.
        const QSizeF size = m_app->view()->size();
        const QRectF safe(size.width() * 0.05, size.height() * 0.05, size.width() * 0.9, size.height() * 0.9);
        QTRY_COMPARE(sceneRect("pageSafeArea"), safe);
        // Tried repeatedly because the layout follows the change of window size; on failure the
        // rectangle found is printed.
        QTRY_VERIFY2(safe.contains(sceneRect("serverFinder")), qPrintable(QDebug::toString(sceneRect("serverFinder"))));
        QVERIFY(safe.contains(sceneRect("foundServer0")));
    }

    // Two Returns do the work: the first, on the server found, fills the form, the second opens
    // the code page. After that no key is pressed; the approval made on the server's side closes
    // both pages.
    void foundAndSignedInByKeys()
    {
        MediaServerAddPage *page = openAddPage();
        QVERIFY(page);
        QVERIFY(settledViolation().isEmpty());
        QTRY_VERIFY(m_app->find("foundServer0"));
        // openAddPage() already waited for this focus, so normally no key is sent here.
        QVERIFY(pressUntil(Qt::Key_Down, "foundServer0"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(m_app->find("addressField")->property("text").toString(), m_server->address());
        QCOMPARE(m_app->find("nameField")->property("text").toString(), QString("Den"));
        // The button has to be waited for, because the server is asked whether it takes codes only
        // once it has been chosen.
        QTRY_VERIFY(m_app->find("codeSignInButton"));
        QVERIFY(pressUntil(Qt::Key_Down, "codeSignInButton"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(m_app->navigator()->topAs<QuickConnectPage>());
        auto *codes = m_app->navigator()->topAs<QuickConnectPage>();
        // A short poll lets the approval be noticed well within the time QTRY_VERIFY waits.
        codes->quickConnect()->setPollMs(50);
        QTRY_COMPARE(focusName(), QString("cancelButton"));
        QTRY_VERIFY(!m_server->quickConnectCode().isEmpty());
        // The code is shown with spaces between its characters or groups, and these are taken out
        // before comparing. remove() changes the string in place, hence a copy that is not const.
        QString shown = m_app->find("codeText")->property("text").toString();
        QCOMPARE(shown.remove(QLatin1Char(' ')), m_server->quickConnectCode());
        QVERIFY(settledViolation().isEmpty());

        QVERIFY(m_server->approveQuickConnect(m_server->quickConnectCode()));
        QTRY_VERIFY(m_result.has_value());
        QCOMPARE(m_result->value<NetworkFolder>().token, m_server->currentToken());
        QVERIFY(settledViolation().isEmpty());
    }

    // Escape leaves the code and gives the focus back to the button that opened it.
    void backLeavesTheCode()
    {
        MediaServerAddPage *page = openAddPage();
        QVERIFY(page);
        QTRY_VERIFY(m_app->find("foundServer0"));
        QVERIFY(pressUntil(Qt::Key_Down, "foundServer0"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(m_app->find("codeSignInButton"));
        QVERIFY(pressUntil(Qt::Key_Down, "codeSignInButton"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(m_app->navigator()->topAs<QuickConnectPage>());
        QTRY_VERIFY(!m_server->quickConnectCode().isEmpty());
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(m_app->navigator()->top(), page);
        QTRY_COMPARE(focusName(), QString("codeSignInButton"));
        QVERIFY(settledViolation().isEmpty());
        // The second Escape leaves the add page itself, now that the first has closed only the
        // code page.
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(m_result.has_value());
        // Leaving without a sign-in still runs the callback, so m_result has a value. It must not
        // be a record: either it does not convert to NetworkFolder or it is null.
        QVERIFY(!m_result->canConvert<NetworkFolder>() || m_result->isNull());
    }
};

QTEST_MAIN(ServerFindingKeysTest)
#include "ServerFindingKeysTest.moc"
