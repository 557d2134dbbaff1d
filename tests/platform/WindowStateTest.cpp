#include "platform/window/WindowControl.h"
#include "platform/window/WindowStateFile.h"
#include "platform/window/WindowStateKeeper.h"
#include "providers/TitleBarStateModel.h"

#include <QQuickView>
#include <QScreen>
#include <QtTest>

#include <memory>

// QCOMPARE finds this overload by the argument's type and prints both states with it on a
// mismatch. It has to stay outside the anonymous namespace, next to WindowState's own scope, and
// QTest frees the returned string.
char *toString(const WindowState &s)
{
    return QTest::toString(QStringLiteral("%1,%2 %3x%4 maximised=%5 fullScreen=%6")
                               .arg(s.normalGeometry.x())
                               .arg(s.normalGeometry.y())
                               .arg(s.normalGeometry.width())
                               .arg(s.normalGeometry.height())
                               .arg(s.maximised)
                               .arg(s.fullScreen));
}

namespace {

// Masks windowStates() down to the three shape bits, so that no other bit can upset a comparison.
constexpr Qt::WindowStates kShapeStates = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

// Where a window opens when no usable state is saved: 1280x720, centred in the part of the primary
// screen that panels leave free.
QRect defaultGeometry()
{
    QRect rect(0, 0, 1280, 720);
    rect.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    return rect;
}

} // namespace

// The main window's state against a real X server: what is saved, how it reopens, and the
// title-bar model that follows it.
class WindowStateTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The two folders below the temporary directory don't exist at first; the reopening test
    // therefore also needs saving to create them.
    QString path() const { return m_dir.filePath(QStringLiteral("state/tandrel/window.json")); }

    // A window as the host opens it: restored from the file before it is shown.
    std::unique_ptr<QQuickView> openWindow()
    {
        auto view = std::make_unique<QQuickView>();
        view->setFlags(Qt::Window | Qt::FramelessWindowHint);
        (new WindowStateKeeper(view.get(), path()))->restore();
        view->setVisible(true);
        // Null means the window never appeared in time, so callers check the pointer before using
        // it.
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

    void writeFile(const QByteArray &bytes)
    {
        // Opening a file for writing doesn't create its folders, so they are made first.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The graphics API has to be chosen before the first Quick window is created, which is why
        // this runs once, ahead of all tests.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QVERIFY(m_dir.isValid());
    }
    // Runs before each data row as well, so every row begins as a first start with no saved file.
    void init()
    {
        QFile::remove(path());
        TitleBarStateModel::instance().resetForTesting();
    }
    void cleanup() { WindowControl::instance().setWindow(nullptr); }

    void windowReopensAsItWasLeft_data()
    {
        QTest::addColumn<Qt::WindowState>("shape");
        QTest::newRow("normal") << Qt::WindowNoState;
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void windowReopensAsItWasLeft()
    {
        QFETCH(Qt::WindowState, shape);
        const QRect placed(150, 90, 900, 560);
        const WindowState expected{placed, shape == Qt::WindowMaximized, shape == Qt::WindowFullScreen};
        {
            auto view = openWindow();
            QVERIFY(view);
            QCOMPARE(view->windowStates() & kShapeStates, Qt::WindowStates(Qt::WindowFullScreen)); // first start
            view->showNormal();
            QTRY_COMPARE(view->geometry(), defaultGeometry());
            view->setGeometry(placed);
            // Saved once it settles, without waiting for the window to close.
            QTRY_COMPARE(WindowStateFile::read(path()), (WindowState{placed, false, false}));
            view->setWindowStates(shape);
            if (shape != Qt::WindowNoState) {
                // What a window manager does next; Xvfb has none.
                const QRect whole = view->screen()->geometry();
                view->setGeometry(whole);
                QTRY_COMPARE(view->geometry(), whole);
            }
            view->close();
        }
        QCOMPARE(WindowStateFile::read(path()), expected);

        auto view = openWindow();
        QVERIFY(view);
        QCOMPARE(view->windowStates() & kShapeStates, Qt::WindowStates(shape));
        // Leaving maximised or full screen returns to where the window was before.
        view->showNormal();
        QTRY_COMPARE(view->geometry(), placed);
        view->close();
        view.reset();
        QCOMPARE(WindowStateFile::read(path()), (WindowState{placed, false, false}));
    }

    // No usable state is a first start: full screen, with the default window underneath. A
    // state left in a window that no screen can show now keeps the window, at the default.
    void unusableFileOpensAtTheDefault_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("logged");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("missing") << QByteArray() << false << true;
        QTest::newRow("not json") << QByteArray("{\"x\": 10, \"y\"") << true << true;
        QTest::newRow("wrong types")
            << QByteArray(R"({"x":"10","y":10,"width":900,"height":500,"maximised":false,"fullScreen":false})") << true << true;
        QTest::newRow("no flags") << QByteArray(R"({"x":10,"y":10,"width":900,"height":500})") << true << true;
        QTest::newRow("off every screen")
            << QByteArray(R"({"x":-5000,"y":9000,"width":900,"height":500,"maximised":false,"fullScreen":false})") << false
            << false;
        QTest::newRow("barely on a screen")
            << QByteArray(R"({"x":-880,"y":100,"width":900,"height":500,"maximised":false,"fullScreen":false})") << false
            << false;
        QTest::newRow("absurdly small")
            << QByteArray(R"({"x":100,"y":100,"width":40,"height":30,"maximised":false,"fullScreen":false})") << false
            << false;
    }
    void unusableFileOpensAtTheDefault()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, logged);
        QFETCH(bool, fullScreen);
        if (!content.isEmpty())
            writeFile(content);
        const QRegularExpression logLine(QStringLiteral("unreadable window state"));
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, logLine);
        else
            QTest::failOnWarning(logLine);

        auto view = openWindow();
        QVERIFY(view);
        QCOMPARE(view->windowStates() & kShapeStates, fullScreen ? Qt::WindowStates(Qt::WindowFullScreen) : Qt::WindowStates());
        QCOMPARE(view->geometry(), defaultGeometry());
    }

    void modelFollowsTheWindowWithoutATitleBar()
    {
        auto &model = TitleBarStateModel::instance();
        auto &control = WindowControl::instance();
        QQuickView view;
        view.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        view.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Taken over as the window is, not as a title bar last saw it.
        control.setWindow(&view);
        // No waiting here: setWindow itself has to bring the model up to date before it returns.
        QVERIFY(model.isFullScreen());
        QVERIFY(model.isAlwaysOntop());

        // Changed on the window itself, as the window manager or a key would.
        view.showNormal();
        // A change made on the window reaches the model through the event loop, so this check
        // retries.
        QTRY_VERIFY(!model.isFullScreen());
        view.showFullScreen();
        QTRY_VERIFY(model.isFullScreen());

        // Going through the control, the model and the window's flag both have to change before
        // the call returns.
        control.setAlwaysOnTop(false);
        QVERIFY(!model.isAlwaysOntop());
        QVERIFY(!(view.flags() & Qt::WindowStaysOnTopHint));
        control.setAlwaysOnTop(true);
        QVERIFY(model.isAlwaysOntop());
        QVERIFY(view.flags() & Qt::WindowStaysOnTopHint);
    }

    void leaveAndToggleFullScreen()
    {
        auto &model = TitleBarStateModel::instance();
        auto &control = WindowControl::instance();
        QQuickView view;
        view.setFlags(Qt::Window | Qt::FramelessWindowHint);
        control.setWindow(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        control.toggleFullScreen();
        // The window's own state changes at once, while the model may follow a little later and is
        // given time.
        QVERIFY(view.windowStates() & Qt::WindowFullScreen);
        QTRY_VERIFY(model.isFullScreen());
        control.leaveFullScreen();
        QCOMPARE(view.windowStates() & kShapeStates, Qt::WindowStates());
        QTRY_VERIFY(!model.isFullScreen());

        // Not in full screen, there is nothing to leave: a maximised window stays so.
        control.maximize();
        control.leaveFullScreen();
        QCOMPARE(view.windowStates() & kShapeStates, Qt::WindowStates(Qt::WindowMaximized));
        QVERIFY(model.isMaxMized());
    }

    // Leaving full screen returns to the state it was entered from, however it was entered;
    // the model's maximised flag (the title bar's icon) follows the window throughout.
    void leavingFullScreenRestoresTheStateBefore_data()
    {
        QTest::addColumn<Qt::WindowState>("before");
        QTest::addColumn<bool>("byTheWindow"); // entered on the window itself, not through the control
        QTest::newRow("maximised") << Qt::WindowMaximized << false;
        QTest::newRow("normal") << Qt::WindowNoState << false;
        QTest::newRow("maximised, window manager") << Qt::WindowMaximized << true;
    }
    // Enters and leaves full screen twice from the same starting state, checking the window and
    // the model at each step.
    void leavingFullScreenRestoresTheStateBefore()
    {
        QFETCH(Qt::WindowState, before);
        QFETCH(bool, byTheWindow);
        auto &model = TitleBarStateModel::instance();
        auto &control = WindowControl::instance();
        QQuickView view;
        view.setFlags(Qt::Window | Qt::FramelessWindowHint);
        control.setWindow(&view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setWindowStates(before);
        QTRY_COMPARE(model.isMaxMized(), before == Qt::WindowMaximized);

        // The second round shows that the remembered state is neither used up nor replaced by full
        // screen after the first.
        for (int round = 0; round < 2; ++round) {
            if (byTheWindow)
                view.showFullScreen();
            else
                control.toggleFullScreen();
            QTRY_VERIFY(model.isFullScreen());
            // A window that was maximised still counts as maximised while in full screen, so the
            // flag must not flicker on the way in.
            QCOMPARE(model.isMaxMized(), before == Qt::WindowMaximized);
            // Leaving goes through the control even if the window entered full screen by itself,
            // so the control must have noted the earlier state without being asked.
            control.toggleFullScreen();
            QTRY_VERIFY(!model.isFullScreen());
            QCOMPARE(view.windowStates() & kShapeStates, Qt::WindowStates(before));
            QCOMPARE(model.isMaxMized(), before == Qt::WindowMaximized);
        }
        // A change made on the window alone reaches the flag too.
        if (before == Qt::WindowMaximized)
            view.showNormal();
        else
            view.showMaximized();
        // The window was just moved to the opposite shape, so the flag must now be the reverse of
        // the starting one.
        QTRY_COMPARE(model.isMaxMized(), before != Qt::WindowMaximized);
    }

    // A player's Back (leaveFullScreen) leaves a full screen it was put in, never the
    // program's own: the one the window opened in, or chosen as the TV mode.
    void backKeepsTheProgramsFullScreen_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("kept");
        QTest::newRow("toggled") << "toggle" << false;
        QTest::newRow("chosen as the TV mode") << "program" << true;
        QTest::newRow("opened in it") << "opened" << true;
    }
    void backKeepsTheProgramsFullScreen()
    {
        QFETCH(QString, entered);
        QFETCH(bool, kept);
        auto &control = WindowControl::instance();
        QQuickView view;
        view.setFlags(Qt::Window | Qt::FramelessWindowHint);
        if (entered == "opened")
            view.setWindowStates(Qt::WindowFullScreen);
        control.setWindow(&view);
        view.setVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (entered == "toggle")
            control.toggleFullScreen();
        else if (entered == "program")
            control.setProgramFullScreen(true);
        QVERIFY(control.isFullScreen());
        control.leaveFullScreen();
        QCOMPARE(control.isFullScreen(), kept);
        // F11 or the panel leave it all the same, and a full screen entered next is a
        // player's again.
        if (kept) {
            control.toggleFullScreen();
            QVERIFY(!control.isFullScreen());
        }
        control.toggleFullScreen();
        QVERIFY(control.isFullScreen());
        control.leaveFullScreen();
        QVERIFY(!control.isFullScreen());
    }

    // The XDG rules accept only absolute paths: "/srv/state" is used as it stands, while
    // "relative/state" gives way to .local/state in the home folder.
    void stateLivesUnderXdgStateHome()
    {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/srv/state");
        QCOMPARE(WindowStateFile::defaultPath(), QStringLiteral("/srv/state/tandrel/window.json"));
        qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: ignored
        QCOMPARE(WindowStateFile::defaultPath(), QDir::homePath() + QStringLiteral("/.local/state/tandrel/window.json"));
        qputenv("XDG_STATE_HOME", saved);
    }
};

// Real windows need a GUI application object, so the guiless main won't do here.
QTEST_MAIN(WindowStateTest)
#include "WindowStateTest.moc"
