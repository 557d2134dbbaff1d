// An evening with an IR remote: lircd decodes it and the program reads lircd's socket. The
// daemon is the real one, started for the journey on a socket in a temporary folder, and its
// buttons are simulated with irsend. Home → Live TV → zap → the channel menu → a channel →
// the lists with a held OK → Back home, with lircd restarted on the way.
#include "DesktopSession.h"
#include "JourneyPictures.h"
#include "NewsChannels.h"
#include "TestHttpServer.h"

using namespace JourneyPictures;

namespace {

constexpr int kWait = DesktopSession::kWait;
// Frames of a held button come this far apart, as from a remote that resends quickly (some
// repeat every 45 ms): a slow irsend start still leaves them well inside the release gap.
constexpr int kFrameMs = 50;

QString lircProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

} // namespace

class LircJourneyTest : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;
    DesktopSession m_desktop;
    QTemporaryDir m_lircDir;
    QProcess m_lircd;
    int m_lircdStarts = 0;
    QImage m_home; // the home screen as the program first shows it

    QString socketPath() const { return m_lircDir.filePath("lircd.socket"); }
    QString lircdLogPath() const { return m_lircDir.filePath(QStringLiteral("log%1").arg(m_lircdStarts)); }
    QString lircdLog() const
    {
        QFile log(lircdLogPath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    int requestsFor(const QString &path) const { return m_server.requestCount(path); }
    QImage grab() const { return m_desktop.grab(); }

    // A daemon of our own, on our socket, reading only our configuration.
    bool startLircd()
    {
        ++m_lircdStarts;
        m_lircd.setWorkingDirectory(m_lircDir.path()); // the file driver writes beside it
        m_lircd.start(lircProgram("lircd"),
                      {"--nodaemon", "--options-file=" TANDREL_LIRC_FIXTURES "/lirc_options.conf", "--driver=file",
                       "--allow-simulate", "--output=" + socketPath(), "--pidfile=" + m_lircDir.filePath("lircd.pid"),
                       "--logfile=" + lircdLogPath(), TANDREL_LIRC_FIXTURES "/lircd.conf"});
        return m_lircd.waitForStarted() && QTest::qWaitFor([this] { return lircdLog().contains("ready, using"); }, kWait);
    }
    void stopLircd()
    {
        if (m_lircd.state() == QProcess::NotRunning)
            return;
        m_lircd.terminate(); // SIGTERM to the daemon this test started, by its PID
        if (!m_lircd.waitForFinished(5000))
            m_lircd.kill();
    }
    // The program reads the daemon: lircd logs every client it accepts.
    bool programConnected() const
    {
        return QTest::qWaitFor([this] { return lircdLog().contains("accepted new client"); }, kWait);
    }

    // One line as lircd would broadcast it for a frame of the remote's button.
    bool simulate(const QString &button, int repeat)
    {
        const QString line = QStringLiteral("%1 %2 %3 living-room")
                                 .arg(qHash(button) & 0xffff, 16, 16, QLatin1Char('0'))
                                 .arg(repeat, 2, 16, QLatin1Char('0'))
                                 .arg(button);
        QProcess irsend;
        irsend.start(lircProgram("irsend"), {"--device=" + socketPath(), "SIMULATE", line});
        return irsend.waitForFinished(10000) && irsend.exitStatus() == QProcess::NormalExit && irsend.exitCode() == 0;
    }
    // A short press: one frame, then the silence that ends it and a moment for the screen.
    void press(const QString &button)
    {
        QVERIFY2(simulate(button, 0), qPrintable(button));
        QTest::qWait(600);
    }
    // A button held for these many frames: repeat counts 00, 01, 02…
    void hold(const QString &button, int frames)
    {
        for (int repeat = 0; repeat < frames; ++repeat) {
            QVERIFY2(simulate(button, repeat), qPrintable(button));
            QTest::qWait(kFrameMs);
        }
        QTest::qWait(600);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        QVERIFY2(!lircProgram("lircd").isEmpty() && !lircProgram("irsend").isEmpty(),
                 "lircd and irsend (package lirc) are installed by scripts/install-deps.sh");
        QVERIFY(m_lircDir.isValid());
        NewsChannels::serve(m_server);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(startLircd(), qPrintable(lircdLog()));
        qputenv("LIRC_SOCKET_PATH", socketPath().toLocal8Bit());
        QVERIFY2(m_desktop.startInAWindow(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
        QVERIFY2(programConnected(), qPrintable(lircdLog()));
        m_home = grab();

        // A remote cannot type an address: the list is added on the keyboard, as on the
        // evening the program was set up, and played once.
        m_desktop.key("Return");
        m_desktop.key("Return");
        m_desktop.type("News");
        m_desktop.key("Return");
        m_desktop.type(m_server.url("/list.m3u").toString());
        m_desktop.key("KP_Enter");
        QTest::qWait(500);
        m_desktop.key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c1.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(grab()), kWait);
    }

    void journey()
    {
        // From the player back to the home screen: the remote's Exit key.
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(grab()), kWait);
        press("KEY_EXIT");
        QTRY_VERIFY_WITH_TIMEOUT(difference(grab(), m_home) < 2.0, kWait);

        // OK on the TV cell: straight to the channel last watched.
        const int first = requestsFor("/c1.ts");
        press("KEY_OK");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c1.ts") > first, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(grab()), kWait);

        // Zap: the channel key steps to the next channel.
        press("KEY_CHANNELDOWN");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c2.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(grab()), kWait);

        // OK opens the channel menu on the second channel; Down, Down and OK choose the fourth.
        press("KEY_OK");
        QTRY_VERIFY_WITH_TIMEOUT(showsTheChannelMenu(grab()), kWait);
        press("KEY_DOWN");
        press("KEY_DOWN");
        press("KEY_OK");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c4.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(grab()) && !showsTheChannelMenu(grab()), kWait);

        // The menu's first entry opens the lists; OK held on a row opens the row's menu.
        press("KEY_OK");
        QTRY_VERIFY_WITH_TIMEOUT(showsTheChannelMenu(grab()), kWait);
        press("KEY_LEFT");
        press("KEY_UP");
        press("KEY_OK");
        QTRY_VERIFY_WITH_TIMEOUT(showsAPage(grab()), kWait);
        press("KEY_DOWN");
        QTRY_VERIFY_WITH_TIMEOUT(firstListRowFocused(grab()), kWait);
        hold("KEY_OK", 20); // about a second of frames, counted 00 … 13 in hex
        QTRY_VERIFY_WITH_TIMEOUT(showsTheRowMenu(grab()), kWait);
        press("KEY_EXIT");
        QTRY_VERIFY_WITH_TIMEOUT(!showsTheRowMenu(grab()), kWait);
        QVERIFY(firstListRowFocused(grab()));

        // lircd restarts (its package upgraded, its configuration changed): the program
        // finds the new daemon by itself and the next button works.
        stopLircd();
        QVERIFY2(startLircd(), qPrintable(lircdLog()));
        QVERIFY2(programConnected(), qPrintable(lircdLog()));
        press("KEY_MENU"); // the row's menu without a long press
        QTRY_VERIFY_WITH_TIMEOUT(showsTheRowMenu(grab()), kWait);

        // Back, back, back: the row menu, the lists, the channel menu, the player.
        for (int i = 0; i < 4; ++i)
            press("KEY_BACK");
        QTRY_VERIFY_WITH_TIMEOUT(difference(grab(), m_home) < 2.0, kWait);
        QVERIFY(m_desktop.running());
    }

    // The program minimised on the desktop: a button on the remote brings it back.
    void aButtonBringsBackAMinimisedWindow()
    {
        const QString window = DesktopSession::xdo({"search", "--onlyvisible", "--name", "^Tandrel$"}).section('\n', 0, 0);
        QVERIFY(!window.isEmpty());
        DesktopSession::xdo({"windowminimize", "--sync", window});
        QTRY_COMPARE_WITH_TIMEOUT(DesktopSession::windowCount(), 0, kWait);
        press("KEY_DOWN"); // nothing below the home screen's cells: the screen stays as it was
        QTRY_COMPARE_WITH_TIMEOUT(DesktopSession::windowCount(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(difference(grab(), m_home) < 2.0, kWait);
    }

    void cleanupTestCase()
    {
        m_desktop.stop();
        stopLircd();
    }
};

QTEST_MAIN(LircJourneyTest)
#include "LircJourneyTest.moc"
