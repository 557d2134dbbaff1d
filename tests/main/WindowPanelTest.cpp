/*
 * Drives the running application with key presses and clicks, then reads the result from the
 * navigator's stack, the focused item's object name and the window's own state and flags. A fresh
 * harness is built before each test and data row and destroyed after it, while the title bar model
 * and the window control are singletons that live on, so setup and teardown clear them. Checks
 * that wait for the event loop use the polling QTRY macros; plain macros mark what must already
 * hold when the key call returns.
 */
#include "AppHarness.h"

#include "common/Navigator.h"
#include "components/AppAboutDialog.h"
#include "components/ConfirmDialog.h"
#include "components/TitleBar.h"
#include "components/WindowPanel.h"
#include "home_page/HomePage.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"
#include "setting/SettingsPage.h"

#include <QtTest>

// The window's operations by remote keys alone: the panel the Menu key opens, its
// confirmations, and what full screen does to the title bar and the page.
class WindowPanelTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    Navigator *nav() const { return m_app->navigator(); }
    // Gives an empty string when nothing has focus, so a comparison fails with a readable message
    // instead of dereferencing null.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    QWindow *window() const { return m_app->view(); }

private Q_SLOTS:
    void init()
    {
        // A test may end in full screen, as fullScreenPagesKeepASafeArea does, and this singleton
        // would carry that into the next one. It is reset before the harness starts so that the
        // title bar begins from a clean state.
        TitleBarStateModel::instance().resetForTesting();
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        m_app.reset();
        // The singleton outlives the harness, so it must let go of the window between tests.
        WindowControl::instance().setWindow(nullptr);
    }

    void menuTogglesFullScreenFromThePanel()
    {
        QCOMPARE(focusName(), QStringLiteral("tvCell"));
        QVERIFY(m_app->find("windowButtons"));
        m_app->key(Qt::Key_Menu);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        QTRY_COMPARE(focusName(), QStringLiteral("windowFullScreenEntry"));
        QCOMPARE(m_app->find("windowFullScreenEntry")->property("text").toString(), QStringLiteral("Full screen"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(window()->windowStates() & Qt::WindowFullScreen);
        QTRY_VERIFY(nav()->topAs<HomePage>());
        QTRY_COMPARE(focusName(), QStringLiteral("tvCell")); // back where it was
        // No window buttons to slip onto; the settings button and title stay.
        QTRY_VERIFY(!m_app->find("windowButtons"));
        QVERIFY(m_app->find("settingsButton"));

        // The second round starts in full screen: the same entry must now offer the opposite
        // action.
        m_app->key(Qt::Key_Menu);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        QTRY_COMPARE(focusName(), QStringLiteral("windowFullScreenEntry"));
        QCOMPARE(m_app->find("windowFullScreenEntry")->property("text").toString(), QStringLiteral("Leave full screen"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(!(window()->windowStates() & Qt::WindowFullScreen));
        QTRY_VERIFY(m_app->find("windowButtons"));
        // The window buttons have come back by now, and must not have drawn the focus to
        // themselves.
        QTRY_COMPARE(focusName(), QStringLiteral("tvCell"));
    }

    // Menu again, Back, or a Menu over a dialog (a menu of its own) open no second panel.
    void menuClosesThePanelAndLeavesDialogsAlone()
    {
        m_app->key(Qt::Key_Menu);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        m_app->key(Qt::Key_Menu);
        // The home page alone is depth 1, so this shows both that the panel closed and that no
        // second one was stacked on it.
        QTRY_COMPARE(nav()->depth(), 1);
        m_app->key(Qt::Key_Menu);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->depth(), 1);
        QTRY_COMPARE(focusName(), QStringLiteral("tvCell"));

        nav()->push(new AppAboutDialog(nav()->top()->context()));
        QTRY_VERIFY(m_app->find("versionText"));
        m_app->key(Qt::Key_Menu);
        // Nothing should happen here, so there is no condition to poll for. The fixed wait gives a
        // wrongly opened panel time to appear; the depth would then be 3 instead of 2.
        QTest::qWait(100);
        QCOMPARE(nav()->depth(), 2);
        QVERIFY(nav()->topAs<AppAboutDialog>());
    }

    void alwaysOnTopShowsItsState()
    {
        m_app->key(Qt::Key_Menu);
        QTRY_COMPARE(focusName(), QStringLiteral("windowFullScreenEntry"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("windowAlwaysOnTopEntry"));
        // The mark exists as an item only while the setting is on, so finding it or not is the
        // test of the displayed state.
        QVERIFY(!m_app->find("windowAlwaysOnTopMark"));
        m_app->key(Qt::Key_Return);
        // The window flag must change within the key press itself, while the mark may follow a
        // little later.
        QVERIFY(window()->flags() & Qt::WindowStaysOnTopHint);
        QTRY_VERIFY(m_app->find("windowAlwaysOnTopMark"));
        QVERIFY(nav()->topAs<WindowPanel>()); // stays open on the entry
        QTRY_COMPARE(focusName(), QStringLiteral("windowAlwaysOnTopEntry"));
        m_app->key(Qt::Key_Return);
        QVERIFY(!(window()->flags() & Qt::WindowStaysOnTopHint));
        QTRY_VERIFY(!m_app->find("windowAlwaysOnTopMark"));
    }

    // Minimise and Quit ask first, with Cancel focused: OK twice by mistake changes nothing.
    void minimiseAndQuitAskFirst_data()
    {
        // Number of Down presses from the full screen entry, which has the focus first: always on
        // top is 1, minimise 2, quit 3. An entry added above these shifts the numbers.
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("entry");
        QTest::newRow("minimise") << 2 << "windowMinimiseEntry";
        QTest::newRow("quit") << 3 << "windowQuitEntry";
    }
    void minimiseAndQuitAskFirst()
    {
        QFETCH(int, downs);
        QFETCH(QString, entry);
        QSignalSpy closes(window(), &QWindow::visibleChanged);
        m_app->key(Qt::Key_Menu);
        QTRY_COMPARE(focusName(), QStringLiteral("windowFullScreenEntry"));
        for (int i = 0; i < downs; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), entry);
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<ConfirmDialog>());
        QTRY_COMPARE(focusName(), QStringLiteral("confirmCancelButton"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        QTRY_COMPARE(focusName(), entry);
        QVERIFY(!(window()->windowStates() & Qt::WindowMinimized));
        QVERIFY(window()->isVisible());

        // Cancel left the focus on the entry, so one more OK asks again without reopening the
        // panel.
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("confirmCancelButton"));
        m_app->key(Qt::Key_Up);
        QCOMPARE(focusName(), QStringLiteral("confirmButton"));
        m_app->key(Qt::Key_Return);
        // Confirming clears the panel as well as the dialog, whereas Cancel led back to the panel.
        QTRY_COMPARE(nav()->depth(), 1);
        if (entry == "windowMinimiseEntry")
            QTRY_VERIFY(window()->windowStates() & Qt::WindowMinimized);
        else
            QTRY_VERIFY(!window()->isVisible()); // closing the window ends the program
    }

    // A window button a key reaches all the same (Tab on a keyboard) asks as the panel does,
    // Cancel focused, and Back leaves the focus on it; the pointer's click acts at once.
    void windowButtonsChosenByAKeyAsk_data()
    {
        QTest::addColumn<QString>("button");
        // Compared with the dialog's whole message, so a change of wording has to be made here
        // too.
        QTest::addColumn<QString>("question");
        QTest::newRow("close") << "closeButton" << "Quit Tandrel?";
        QTest::newRow("minimise") << "minimiseButton" << "Minimise Tandrel? Only the TV's remote (HDMI-CEC), an IR remote or a game pad can bring the window back; keyboard keys cannot.";
    }
    void windowButtonsChosenByAKeyAsk()
    {
        QFETCH(QString, button);
        QFETCH(QString, question);
        QQuickItem *item = m_app->find(button);
        QVERIFY(item);
        // Sets the focus directly, with the reason a Tab press would give, so the test does not
        // depend on how many Tabs away the button is.
        item->forceActiveFocus(Qt::TabFocusReason);
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<ConfirmDialog>());
        QCOMPARE(nav()->topAs<ConfirmDialog>()->message(), question);
        QTRY_COMPARE(focusName(), QStringLiteral("confirmCancelButton"));
        QVERIFY(window()->isVisible());
        QVERIFY(!(window()->windowStates() & Qt::WindowMinimized));
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(nav()->topAs<HomePage>());
        QTRY_COMPARE(focusName(), button);

        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QStringLiteral("confirmCancelButton"));
        m_app->key(Qt::Key_Up);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->depth(), 1);
        if (button == "minimiseButton")
            QTRY_VERIFY(window()->windowStates() & Qt::WindowMinimized);
        else
            QTRY_VERIFY(!window()->isVisible());
    }
    void windowButtonClickedActsAtOnce()
    {
        m_app->click(m_app->find("minimiseButton"));
        QTRY_VERIFY(window()->windowStates() & Qt::WindowMinimized);
        // Still only the home page: no question was pushed.
        QCOMPARE(nav()->depth(), 1);
    }

    void settingsOpenThePanel()
    {
        nav()->push(new SettingsPage(nav()->top()->context()));
        QTRY_COMPARE(focusName(), QStringLiteral("privacyCell"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QStringLiteral("windowCell"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        QTRY_COMPARE(focusName(), QStringLiteral("windowFullScreenEntry"));
        // Back removes just the panel, so the settings page below it returns with its own focus.
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(nav()->topAs<SettingsPage>());
        QTRY_COMPARE(focusName(), QStringLiteral("windowCell"));
    }

    // Pages keep 5 % of each side free in full screen; a window uses all of itself.
    void fullScreenPagesKeepASafeArea()
    {
        nav()->push(new SettingsPage(nav()->top()->context()));
        QTRY_VERIFY(m_app->find("pageSafeArea"));
        // Looks the item up and maps it to scene coordinates on every call, so the polling
        // comparison below sees the geometry as it changes.
        const auto area = [this] {
            QQuickItem *item = m_app->find("pageSafeArea");
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QCOMPARE(area(), QRectF(0, 0, window()->width(), window()->height()));
        WindowControl::instance().setFullScreen(true);
        QTRY_VERIFY(TitleBarStateModel::instance().isFullScreen());
        // Read only once the model reports full screen; an earlier size could still be the
        // windowed one.
        const QSizeF size = window()->size();
        // For example, 1920×1080 gives an area at (96, 54) of 1728×972.
        QTRY_COMPARE(area(), QRectF(size.width() * 0.05, size.height() * 0.05, size.width() * 0.9, size.height() * 0.9));
        // The cells inside it too.
        QQuickItem *cell = m_app->find("privacyCell");
        const QRectF cellRect = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
        QVERIFY(area().contains(cellRect));
    }

    // Over a player nothing is drawn in full screen, whatever its view asked for; any
    // other screen keeps the bar without its window buttons.
    void barInFullScreen_data()
    {
        QTest::addColumn<bool>("player");
        QTest::addColumn<bool>("hideInFullScreen");
        QTest::addColumn<bool>("shown");
        QTest::newRow("page") << false << false << true;
        QTest::newRow("page asking to hide") << false << true << false;
        // The view does not ask to hide in this row, so the bar can only vanish because the screen
        // is a player.
        QTest::newRow("player") << true << false << false;
    }
    void barInFullScreen()
    {
        QFETCH(bool, player);
        QFETCH(bool, hideInFullScreen);
        QFETCH(bool, shown);
        // Differs from a plain Screen only in playerKeys(), which is therefore what tells the bar
        // it is over a player.
        struct PlayerScreen : Screen
        {
            using Screen::Screen;
            bool playerKeys() const override { return true; }
        };
        const ScreenContext &context = nav()->top()->context();
        // Declared before the bar and so destroyed after it: the bar never outlives the screen it
        // points to.
        std::unique_ptr<Screen> screen(player ? new PlayerScreen(context, QString()) : new Screen(context, QString()));
        TitleBar bar;
        bar.setProperty("screen", QVariant::fromValue(static_cast<Screen *>(screen.get())));
        bar.setHideInFullScreen(hideInFullScreen);
        // Holds in all three rows, including the one asking to hide, since that request counts
        // only in full screen.
        QVERIFY(bar.shown());
        QVERIFY(bar.windowButtons());
        QSignalSpy changed(&bar, &TitleBar::shownChanged);
        WindowControl::instance().setFullScreen(true);
        QTRY_VERIFY(TitleBarStateModel::instance().isFullScreen());
        // In the "page" row shown() stays true and only windowButtons() changes, so the signal has
        // to be sent for that as well.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(bar.shown(), shown);
        QVERIFY(!bar.windowButtons());
    }
};

// The test class is declared in a .cpp file, so its moc output must be included after it.
QTEST_MAIN(WindowPanelTest)
#include "WindowPanelTest.moc"
