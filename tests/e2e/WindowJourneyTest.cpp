// The window through full screen and back by F11 under a real window manager: it returns
// to the state it came from, a maximised window maximised again, and the title bar's
// maximise icon shows that state. Every key is an X11 key event sent with xdotool.
#include "DesktopSession.h"

namespace {

constexpr int kWait = DesktopSession::kWait;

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

} // namespace

class WindowJourneyTest : public QObject
{
    Q_OBJECT
    QImage m_maximisedIcon; // the first row's, to tell the two icons apart

private Q_SLOTS:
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
