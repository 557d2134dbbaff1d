// The window under a real window manager: the first start fills the screen; full screen
// by the Menu key's window panel and by F11, back to the state it came from (a maximised
// window maximised again, the maximise icon showing it); no title bar over a playing
// picture in full screen. Every key is an X11 key event sent with xdotool.
#include "DesktopSession.h"
#include "JourneyPictures.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

using namespace JourneyPictures;

namespace {

constexpr int kWait = DesktopSession::kWait;
// The test picture in full screen: each channel at most 40 off.
constexpr int kPictureTolerance = 41;

QString windowId()
{
    return DesktopSession::xdo({"search", "--onlyvisible", "--name", "^Tandrel$"}).section('\n', 0, 0);
}

// The window manager's own record of the window's state, as _NET_WM_STATE atoms.
QString netState(const QString &window)
{
    return DesktopSession::run(QStringLiteral("xprop"), {"-id", window, "_NET_WM_STATE"});
}

bool maximised(const QString &window)
{
    const QString state = netState(window);
    return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") && state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

QRect geometry(const QString &window)
{
    QRect rect;
    for (const QString &line : DesktopSession::xdo({"getwindowgeometry", "--shell", window}).split('\n')) {
        const int value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            rect.moveLeft(value);
        else if (line.startsWith("Y="))
            rect.moveTop(value);
        else if (line.startsWith("WIDTH="))
            rect.setWidth(value);
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(value);
    }
    return rect;
}

// The maximise button's icon: third of the four window buttons at the bar's right end
// (design units: buttons 24 wide, 8 from the edge, the bar 22 high, 640 units across).
QImage maximiseIcon(const QImage &shot)
{
    const double unit = shot.width() / 640.0;
    const int right = int(shot.width() - unit * (8 + 24));
    const int size = int(unit * 22);
    return shot.copy(right - size, 0, size, size);
}

// The whole screen as a viewer sees it, not only the window.
QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Points along every edge of the screen in the page colour: the window covers the screen
// to its last pixel (the desktop beside a window is black).
bool pageFillsTheScreen(const QImage &shot)
{
    const int w = shot.width() - 1, h = shot.height() - 1;
    for (const QPoint &p : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h), QPoint(w / 2, 0), QPoint(w / 2, h),
                            QPoint(0, h / 2), QPoint(w, h / 2)}) {
        if (!near(shot.pixel(p), 0x13, 0x36, 0x56, 13)) // each channel at most 12 off
            return false;
    }
    return true;
}

// Light pixels (the bar's icons and title) in the band a title bar takes at the top.
int barPixels(const QImage &shot)
{
    const int band = shot.height() * 22 / 360;
    int n = 0;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
        }
    }
    return n;
}

} // namespace

class WindowJourneyTest : public QObject
{
    Q_OBJECT
    QImage m_maximisedIcon; // the first row's, to tell the two icons apart

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
    }

    // A fresh HOME: the screen is filled; Menu and Return leave full screen and enter it
    // again, the picture then as it was at the start; the next start opens as it was left.
    void firstStartFillsTheScreenAndThePanelSwitchesIt()
    {
        DesktopSession desktop;
        QVERIFY2(desktop.start(TANDREL_BINARY), "openbox and xdotool are installed by scripts/install-deps.sh");
        const QString window = windowId();
        QTRY_VERIFY_WITH_TIMEOUT(netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(window).size(), QGuiApplication::primaryScreen()->size(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(pageFillsTheScreen(screenShot()), kWait);
        const QImage first = desktop.grab();

        desktop.key("Menu");
        QVERIFY(desktop.waitForLog("push WindowPanel"));
        QTest::qWait(500);
        desktop.key("Return"); // "Leave full screen" has the first focus
        QVERIFY(desktop.waitForLog("pop WindowPanel"));
        QTRY_VERIFY_WITH_TIMEOUT(!netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(window).size(), QSize(1280, 720), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!pageFillsTheScreen(screenShot()), kWait);

        const int mark = int(desktop.log().size());
        desktop.key("Menu");
        QVERIFY(desktop.waitForLog("push WindowPanel", mark));
        QTest::qWait(500);
        desktop.key("Return"); // "Full screen"
        QTRY_VERIFY_WITH_TIMEOUT(netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(pageFillsTheScreen(screenShot()), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(difference(desktop.grab(), first, 3) < 0.5, kWait);

        // Left in a window, it reopens in one.
        desktop.key("F11");
        QTRY_COMPARE_WITH_TIMEOUT(geometry(windowId()).size(), QSize(1280, 720), kWait);
        QTest::qWait(800); // the state is written once the window settles
        QVERIFY(desktop.restart());
        QTest::qWait(500);
        QVERIFY(!netState(windowId()).contains("_NET_WM_STATE_FULLSCREEN"));
        QCOMPARE(geometry(windowId()).size(), QSize(1280, 720));
    }

    // Over the playing picture in full screen not one pixel of a title bar; in a window the
    // same band shows the bar's icons (so the check can see one).
    void noTitleBarOverThePictureInFullScreen()
    {
        DesktopSession desktop;
        TestHttpServer server;
        {
            TestHttpServer::Answer stream;
            stream.filePath = MediaClips::redOverBlue(60);
            QVERIFY(!stream.filePath.isEmpty());
            server.setAnswer("/red.ts", stream);
            const QString clip = server.url("/red.ts").toString();
            const QString dir = desktop.home() + "/.local/share/tandrel";
            QVERIFY(QDir().mkpath(dir));
            Preferences prefs(PreferenceStore::open(dir + "/preferences.sqlite"));
            ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists,
                                         ChannelListParser::parse("#EXTM3U\n#EXTINF:-1,Red\n" + clip + "\n", "Other"));
            prefs.setInt(PrefKeys::cachedTvState, 1);
            prefs.store()->flush();
        }
        QVERIFY2(desktop.start(TANDREL_BINARY), "openbox and xdotool are installed by scripts/install-deps.sh");
        const QString window = windowId();
        QTRY_VERIFY_WITH_TIMEOUT(netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
        desktop.key("Return"); // TV
        QVERIFY(desktop.waitForLog("push LiveTvPlayer"));
        QTRY_VERIFY2_WITH_TIMEOUT(showsThePicture(desktop.grab(), kPictureTolerance), qPrintable(desktop.log()), kWait);
        QTest::qWait(4000); // the channel's name box goes
        QImage shot = desktop.grab();
        QCOMPARE(shot.size(), QGuiApplication::primaryScreen()->size());
        QVERIFY(showsThePicture(shot, kPictureTolerance));
        QCOMPARE(barPixels(shot), 0);

        desktop.key("F11");
        QTRY_COMPARE_WITH_TIMEOUT(geometry(window).size(), QSize(1280, 720), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(barPixels(desktop.grab()) > 50, kWait);
    }

    void fullScreenTwiceRestoresTheWindow_data()
    {
        QTest::addColumn<bool>("leftMaximised"); // how the window was left last time
        QTest::newRow("maximised") << true;
        QTest::newRow("normal") << false;
    }
    void fullScreenTwiceRestoresTheWindow()
    {
        QFETCH(bool, leftMaximised);
        DesktopSession desktop;
        // The window reopens as it was left.
        const QString stateDir = desktop.home() + "/.local/state/tandrel";
        QVERIFY(QDir().mkpath(stateDir));
        QFile state(stateDir + "/window.json");
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(QStringLiteral(R"({"x":100,"y":80,"width":1280,"height":720,"maximised":%1,"fullScreen":false})")
                        .arg(leftMaximised ? "true" : "false")
                        .toUtf8());
        state.close();
        QVERIFY(desktop.start(TANDREL_BINARY));
        const QString window = windowId();
        QVERIFY(!window.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(maximised(window), leftMaximised, kWait);
        QTest::qWait(500); // the window manager's last configure
        const QRect before = geometry(window);
        if (leftMaximised)
            QVERIFY2(before.width() > 1280 && before.height() > 720, qPrintable(DesktopSession::xdo({"getwindowgeometry", window})));
        else
            QCOMPARE(before.size(), QSize(1280, 720));
        const QImage icon = maximiseIcon(desktop.grab());

        for (int round = 0; round < 2; ++round) {
            desktop.key("F11");
            QTRY_VERIFY_WITH_TIMEOUT(netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(geometry(window).size(), QGuiApplication::primaryScreen()->size(), kWait);
            desktop.key("F11");
            QTRY_VERIFY_WITH_TIMEOUT(!netState(window).contains("_NET_WM_STATE_FULLSCREEN"), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(maximised(window), leftMaximised, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(geometry(window), before, kWait);
            QTRY_COMPARE_WITH_TIMEOUT(maximiseIcon(desktop.grab()), icon, kWait);
        }

        if (leftMaximised)
            m_maximisedIcon = icon;
        else if (!m_maximisedIcon.isNull())
            QVERIFY2(icon != m_maximisedIcon, "the icon tells maximised from normal");
    }
};

QTEST_MAIN(WindowJourneyTest)
#include "WindowJourneyTest.moc"
