// A new user's first evening, keys only: add a channel list by typing its address, watch,
// open the channel menu, zap, type a channel number and go back, go full screen, manage the list, and go home again. The
// program is the real binary; every key is an X11 key event sent with xdotool.
#include "DesktopSession.h"
#include "JourneyPictures.h"
#include "NewsChannels.h"
#include "TestHttpServer.h"

using namespace JourneyPictures;

namespace {

constexpr int kWait = DesktopSession::kWait;

} // namespace

class KeyboardJourneyTest : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;
    DesktopSession m_desktop;

    int requestsFor(const QString &path) const { return m_server.requestCount(path); }
    QImage grab() const { return m_desktop.grab(); }
    QSize windowSize() const { return m_desktop.windowSize(); }
    void key(const QString &name) { m_desktop.key(name); }
    void hold(const QString &name, int ms) { m_desktop.hold(name, ms); }
    void type(const QString &text) { m_desktop.type(text); }
    // The top half of the picture is red and the bottom half blue.
    bool showsThePicture() const { return JourneyPictures::showsThePicture(grab()); }
    // The digits being typed, in their grey box at the top right, over the red picture or
    // the black beside it.
    bool showsTypedNumber() const
    {
        const QImage shot = grab();
        int box = 0;
        for (int y = shot.height() * 5 / 100; y < shot.height() * 30 / 100; y += 2) {
            for (int x = shot.width() * 75 / 100; x < shot.width(); x += 2) {
                const QRgb p = shot.pixel(x, y);
                box += near(p, 93, 42, 42, 20) || near(p, 42, 42, 42, 20);
            }
        }
        return box > 100;
    }
    // A page of lists or settings, not the player.
    bool showsAPage() const { return JourneyPictures::showsAPage(grab()); }
    // The first list row (below "Add PlayList") drawn in the focus colour.
    bool firstRowFocused() const { return firstListRowFocused(grab()); }
    // The Rename/Delete panel: white, centred over the dimmed screen.
    bool showsTheRowMenu() const { return JourneyPictures::showsTheRowMenu(grab()); }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is installed by scripts/install-deps.sh");
        NewsChannels::serve(m_server);
        if (QTest::currentTestFailed())
            return;

        // Full screen and focus need a window manager, as on any desktop.
        QVERIFY2(m_desktop.startInAWindow(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void journey()
    {
        const QImage home = grab();
        QCOMPARE(windowSize(), QSize(1280, 720));

        // Home → TV → add a list by typing its address; Return on the new row loads it.
        key("Return");      // the TV cell has the first focus
        key("Return");      // "Add PlayList"
        type("News");
        key("Return");      // on to the address
        type(m_server.url("/list.m3u").toString());
        key("KP_Enter");    // done: back on the list, focus on the new row
        QTest::qWait(500);
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/list.m3u") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c1.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);

        // Return opens the menu on the playing channel; arrows and Return choose another.
        key("Return");
        QTest::qWait(500);
        key("Down");
        key("Down");
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c3.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait); // the menu closed

        key("Next"); // Page Down zaps to the next channel
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c4.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);

        // Digits: shown while typed, the channel of that number once they stop; 0 alone goes
        // back to the channel watched before.
        QVERIFY(!showsTypedNumber());
        key("2");
        QTRY_VERIFY_WITH_TIMEOUT(showsTypedNumber(), kWait);
        QCOMPARE(requestsFor("/c2.ts"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c2.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!showsTypedNumber() && showsThePicture(), kWait);
        const int fourth = requestsFor("/c4.ts");
        key("0");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c4.ts") > fourth, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);

        key("F11");
        QTRY_COMPARE_WITH_TIMEOUT(windowSize(), QGuiApplication::primaryScreen()->size(), kWait);
        key("F11");
        QTRY_COMPARE_WITH_TIMEOUT(windowSize(), QSize(1280, 720), kWait);

        // The menu's first entry opens the lists; a held Return on a row opens its menu.
        key("Return");
        QTest::qWait(500);
        key("Left");
        key("Up");
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(showsAPage(), kWait);
        key("Down"); // from "Add PlayList" to the row
        QTRY_VERIFY_WITH_TIMEOUT(firstRowFocused(), kWait);
        hold("Return", 1000);
        QTRY_VERIFY_WITH_TIMEOUT(showsTheRowMenu(), kWait);
        key("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(!showsTheRowMenu(), kWait);
        key("Menu"); // the same menu without a long press
        QTRY_VERIFY_WITH_TIMEOUT(showsTheRowMenu(), kWait);

        // Back, back, back: the row menu, the lists, the channel menu, the player.
        for (int i = 0; i < 4; ++i)
            key("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(showsAPage() && difference(grab(), home) < 2.0, kWait);
        QVERIFY(m_desktop.running());
    }

    // A second start while the program runs brings the running window forward and ends;
    // one window, one program using the settings.
    void secondStartRaisesTheFirst()
    {
        const int mark = int(m_desktop.log().size());
        QCOMPARE(m_desktop.startAgain(), 0);
        QVERIFY(m_desktop.waitForLog("raised by a second start", mark));
        QCOMPARE(DesktopSession::windowCount(), 1);
        QVERIFY(m_desktop.running());
    }

    // Alt+F4 while a channel plays ends the program cleanly (the figure is CloseBench's).
    void closingWhilePlayingEndsTheProgram()
    {
        const int requests = int(m_server.requests().size());
        key("Return"); // the TV cell: straight back to the channel last played
        QTRY_VERIFY_WITH_TIMEOUT(int(m_server.requests().size()) > requests, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);
        key("alt+F4");
        QVERIFY(m_desktop.waitForExit(10000));
        QCOMPARE(m_desktop.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_desktop.exitCode(), 0);
    }
};

QTEST_MAIN(KeyboardJourneyTest)
#include "KeyboardJourneyTest.moc"
