/*
 * Drives the shell with keys and clicks sent through AppHarness, and checks the focused item, the
 * navigator's depth and top screen, and the state of the window. A test gets its own harness from
 * init() and loses it in cleanup(). Process-wide objects outlive a harness: init() resets the
 * title bar model, and the test that replaces the URL opener puts the desktop one back. Qt Test
 * runs the slots in the order they are declared, which the first test relies on.
 */
#include "AppHarness.h"

#include "build_settings.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "main/MyApp.h"
#include "components/AppAboutDialog.h"
#include "global/Global.h"
#include "main/Scale.h"
#include "models/NetworkFolder.h"
#include "home_page/HomePage.h"
#include "platform/system/UrlOpener.h"
#include "platform/window/WindowControl.h"
#include "providers/TitleBarStateModel.h"
#include "setting/SettingsPage.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include <QtTest>

namespace {
// Takes the place of the desktop's opener: it notes the address and returns a preset answer, so no
// browser starts and a failure can be played through.
class RecordingUrlOpener : public UrlOpener
{
public:
    // Borrowed, not owned: the list must live as long as this opener is installed.
    QList<QUrl> *opened;
    bool answer;
    RecordingUrlOpener(QList<QUrl> *log, bool ok) : opened(log), answer(ok) {}
    bool open(const QUrl &url) override
    {
        opened->append(url);
        return answer;
    }
};
} // namespace

// The shell as a user meets it: a real window under X, driven by keys and clicks.
class AppShellTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    Navigator *nav() const { return m_app->navigator(); }

private Q_SLOTS:
    void init()
    {
        // Done before the harness starts, so the new window does not meet flags left by an earlier
        // test, such as always on top.
        TitleBarStateModel::instance().resetForTesting();
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    // Ends the old window before the next init(). Otherwise make_unique would build the second
    // harness while the first was still alive.
    void cleanup() { m_app.reset(); }

    // First: nothing before it in this process may have loaded the engine.
    void selectGoingDownOnTvStartsTheEngineLoading()
    {
        // Linux lists the files mapped into the process in /proc/self/maps, so the library's name
        // appears there once it is loaded. If the list cannot be read the answer is false.
        const auto engineMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmpv.so");
        };
        QVERIFY(!engineMapped());
        QCOMPARE(m_app->focusItem(), m_app->find("tvCell"));
        // Only the press is sent; the release comes later. Holding the key separates the two
        // effects: the press starts the loading, the release opens the screen.
        QTest::keyPress(m_app->view(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(engineMapped(), 20000);
        QCOMPARE(nav()->depth(), 1); // still held: nothing opened yet
        QTest::keyRelease(m_app->view(), Qt::Key_Return);
        QTRY_COMPARE(nav()->depth(), 2);
    }

    void arrowsMoveBetweenCellsAndTitleBar()
    {
        QCOMPARE(m_app->focusItem(), m_app->find("tvCell"));
        m_app->key(Qt::Key_Right);
        QCOMPARE(m_app->focusItem(), m_app->find("moviesCell"));
        m_app->key(Qt::Key_Right);
        QCOMPARE(m_app->focusItem(), m_app->find("musicCell"));
        m_app->key(Qt::Key_Left);
        QCOMPARE(m_app->focusItem(), m_app->find("moviesCell"));
        m_app->key(Qt::Key_Up);
        QQuickItem *bar = m_app->focusItem();
        QVERIFY(bar);
        // Up may land on any of the bar's buttons, so just the name's ending is checked; the same
        // goes for the cell after Down.
        QVERIFY(bar->objectName().endsWith("Button"));
        m_app->key(Qt::Key_Down);
        QVERIFY(m_app->focusItem()->objectName().endsWith("Cell"));
    }

    void settingsAboutAndBackByKeys()
    {
        QQuickItem *settings = m_app->find("settingsButton");
        QVERIFY(settings);
        settings->forceActiveFocus();
        m_app->key(Qt::Key_Select); // Select activates like Enter
        QTRY_VERIFY(nav()->topAs<SettingsPage>());
        // Waits after a change of screen, because the focus settles later; moves within a page are
        // compared at once.
        QTRY_COMPARE(m_app->focusItem(), m_app->find("privacyCell"));

        m_app->key(Qt::Key_Down);
        QCOMPARE(m_app->focusItem(), m_app->find("windowCell"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(m_app->focusItem(), m_app->find("aboutCell"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<AppAboutDialog>());
        QTRY_VERIFY(m_app->find("versionText"));
        QCOMPARE(m_app->find("versionText")->property("text").toString(), "v" + QString::fromLatin1(BuildSettings::version));

        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(nav()->topAs<SettingsPage>());
        QTRY_COMPARE(m_app->focusItem(), m_app->find("aboutCell")); // focus comes back where it was
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(nav()->topAs<HomePage>());
        // The focus item can be null for a moment while screens change, so it is tested before it
        // is used.
        QTRY_VERIFY(m_app->focusItem() && m_app->focusItem()->isVisible());
        m_app->key(Qt::Key_Escape); // the home screen never leaves
        QCOMPARE(nav()->depth(), 1);
    }

    void aboutClosesOnAClickOutside()
    {
        nav()->push(new AppAboutDialog(nav()->top()->context()));
        QTRY_VERIFY(m_app->find("aboutPanel"));
        // Five pixels in from the left and bottom edges, which is outside the panel: in a window
        // 720 high the click lands at (5, 715).
        QTest::mouseClick(m_app->view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, m_app->view()->height() - 5));
        QTRY_COMPARE(nav()->depth(), 1);
    }

    void privacyOpensThePageOfTheLanguage()
    {
        QList<QUrl> opened;
        // The answer false makes the page believe no browser opened, which leads to the toast
        // checked below.
        UrlOpener::install(std::make_unique<RecordingUrlOpener>(&opened, false));
        auto *page = new SettingsPage(nav()->top()->context());
        nav()->push(page);
        // The spy has to exist before openPrivacy(), since the toast is shown during that call.
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        page->openPrivacy();
        QCOMPARE(opened, QList<QUrl>{QUrl(SettingsPage::privacyUrl(false))});
        QCOMPARE(toasts.size(), 1);
        // The address is told, so it can be read on another device.
        QCOMPARE(toasts.first().first().toString(),
                 "The privacy page could not be opened: no web browser answered. It is at " + SettingsPage::privacyUrl(false));
        QVERIFY(SettingsPage::privacyUrl(true) != SettingsPage::privacyUrl(false));
        // The installed opener outlives this test and points to the local list, so it is replaced
        // before the list goes.
        UrlOpener::install(std::make_unique<DesktopUrlOpener>());
    }

    void titleBarButtonsDriveTheWindow()
    {
        QQuickWindow *window = m_app->view();
        auto &model = TitleBarStateModel::instance();

        QQuickItem *lock = m_app->find("alwaysOnTopButton");
        m_app->click(lock);
        QVERIFY(model.isAlwaysOntop());
        QVERIFY(window->flags() & Qt::WindowStaysOnTopHint);
        // findChild without a name returns the first item found inside the button, here its icon,
        // whose name tells which lock is drawn.
        QCOMPARE(lock->findChild<QQuickItem *>()->property("name").toString(), QStringLiteral("lockClosed"));
        m_app->click(m_app->find("alwaysOnTopButton"));
        QVERIFY(!model.isAlwaysOntop());
        QVERIFY(!(window->flags() & Qt::WindowStaysOnTopHint));
        QTRY_VERIFY(window->isVisible());

        m_app->click(m_app->find("maximiseButton"));
        QVERIFY(model.isMaxMized());
        QVERIFY(window->windowStates() & Qt::WindowMaximized);
        m_app->click(m_app->find("maximiseButton"));
        QVERIFY(!model.isMaxMized());

        // A double click on the bar maximises; the model's flag follows the window.
        const QPoint onBar(window->width() / 2, 5);
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, onBar);
        QTRY_VERIFY(window->windowStates() & Qt::WindowMaximized);
        QVERIFY(model.isMaxMized());
        // Back to a normal window, so the full-screen check does not start from a maximised one.
        WindowControl::instance().unmaximize();

        // Full screen entered by any means shows in the model while a bar listens.
        WindowControl::instance().setFullScreen(true);
        QTRY_VERIFY(model.isFullScreen());
        WindowControl::instance().setFullScreen(false);
        QTRY_VERIFY(!model.isFullScreen());

        // Close on the home screen closes the window, which ends the program.
        m_app->click(m_app->find("closeButton"));
        // This comes last because the window is gone afterwards.
        QTRY_VERIFY(!window->isVisible());
    }

    void resizingRelaysOutTheFrame()
    {
        m_app->view()->resize(1600, 600);
        QTRY_COMPARE(Global::screenWidth, 1600.0);
        // 1600 by 600 is a ratio of about 2.67, against 1.78 for 16:9.
        QCOMPARE(Scale::instance().designHeight(), 300.0); // wider than 16:9
        // The real height of 600 would give 600 / 300 = 2; counted as 700 it gives about 2.33.
        QCOMPARE(Scale::instance().hu(), 700.0 / 300); // heights as if 700 high
        QVERIFY(Global::pref.isOpen());
    }

    void musicServerSourceOpensTheShowcase()
    {
        // A media-server source of the Music section leads to the music home.
        NetworkFolder server;
        server.name = QStringLiteral("Server");
        server.networkAddress = QStringLiteral("http://127.0.0.1:8096");
        server.path = QString();
        server.protocol = QStringLiteral("Emby");
        server.type = QStringLiteral("Music");
        // Stored before Return is pressed, because the chosen source decides which screen the cell
        // opens. Only the kind of screen is checked, not an answer from the address.
        NetworkFolder::writeChosen(Global::pref, PrefKeys::cachedMusicNetworkFolder, server);
        m_app->find("musicCell")->forceActiveFocus();
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(nav()->depth(), 2);
        QCOMPARE(nav()->top()->metaObject()->className(), "MusicHomePage");

        // A screen nobody registered is reported, and nothing opens.
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->view()->findChild<MyApp *>()->context().open({QStringLiteral("NoSuchScreen"), {}});
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(nav()->depth(), 2);
    }
};

QTEST_MAIN(AppShellTest)
#include "AppShellTest.moc"
