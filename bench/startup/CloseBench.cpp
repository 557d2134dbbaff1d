// Closing: time from Alt+F4 (a real X11 key event, handled by the window manager as on any
// desktop) to the end of the process, for the program idle on its home screen and while it
// plays a Live TV channel from a one-entry and from a 100,000-entry list, beside a bare Qt
// Quick window's. Runs on an X server of its own.
// Usage: CloseBench [runs]
#include "BenchStats.h"
#include "DesktopSession.h"
#include "LargeChannelList.h"
#include "MediaClips.h"
#include "OwnDisplay.h"
#include "PlayListByKeys.h"
#include "TestHttpServer.h"
#include "X11Probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr int kExitWaitMs = 20000;

// Alt+F4 to the active window, then the time until `exited` says the process is gone.
double closeAndTime(const X11Probe &x, const std::function<bool(int)> &waitForExit)
{
    QElapsedTimer timer;
    timer.start();
    x.chord(XK_Alt_L, XK_F4);
    if (!waitForExit(kExitWaitMs))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double closeBare(const X11Probe &x)
{
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {"--sm-disable"});
    QTest::qWait(500);
    QProcess bare;
    bare.start(QStringLiteral(BARE_WINDOW_BINARY), {});
    double ms = -1;
    QString window;
    if (bare.waitForStarted() && QTest::qWaitFor([&] {
            window = DesktopSession::xdo({"search", "--onlyvisible", "--name", "^Bare$"}).section('\n', 0, 0);
            return !window.isEmpty();
        }, kExitWaitMs)) {
        DesktopSession::xdo({"windowactivate", "--sync", window});
        QTest::qWait(1500);
        ms = closeAndTime(x, [&](int wait) { return bare.waitForFinished(wait); });
    }
    bare.kill();
    bare.waitForFinished();
    windowManager.terminate();
    windowManager.waitForFinished();
    return ms;
}

double closeOurs(const X11Probe &x, const QUrl &playList)
{
    DesktopSession desktop;
    if (!desktop.start(QStringLiteral(TANDREL_BINARY)))
        return -1;
    if (!playList.isEmpty()) {
        playListByKeys(desktop, playList);
        if (!desktop.waitForLog(QStringLiteral("tandrel.engine: loaded")))
            return -1;
        QTest::qWait(3000);
    }
    return closeAndTime(x, [&](int wait) { return desktop.waitForExit(wait); });
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    OwnDisplay display;
    if (!display.start()) {
        std::printf("close: skipped, no X server could be started\n");
        return 0;
    }
    X11Probe x(display.name());

    TestHttpServer server;
    TestHttpServer::Answer stream;
    stream.filePath = MediaClips::testPattern(120);
    server.setAnswer(QStringLiteral("/c1.ts"), stream);
    TestHttpServer::Answer list;
    list.body = "#EXTM3U\n#EXTINF:-1,Channel 1\n" + server.url(QStringLiteral("/c1.ts")).toString().toUtf8() + "\n";
    server.setAnswer(QStringLiteral("/list.m3u"), list);
    TestHttpServer::Answer large;
    large.body = makeChannelList(100000, server.url(QStringLiteral("/c1.ts")).toString());
    server.setAnswer(QStringLiteral("/large.m3u"), large);

    QList<double> bare, idle, playing, playingLarge;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        for (auto [figures, ms] : {std::pair{&bare, closeBare(x)}, std::pair{&idle, closeOurs(x, {})},
                                   std::pair{&playing, closeOurs(x, server.url(QStringLiteral("/list.m3u")))},
                                   std::pair{&playingLarge, closeOurs(x, server.url(QStringLiteral("/large.m3u")))}}) {
            if (ms < 0)
                ++failures;
            else
                figures->append(ms);
        }
    }
    printFigure(QStringLiteral("close to exit, bare Qt Quick window"), bare, "ms");
    printFigure(QStringLiteral("close to exit, ours on the home screen"), idle, "ms");
    printFigure(QStringLiteral("close to exit, ours playing Live TV"), playing, "ms");
    printFigure(QStringLiteral("close to exit, ours playing from a 100,000-entry list"), playingLarge, "ms");
    if (failures)
        std::printf("closes that failed or did not end the process: %d\n", failures);
    return failures ? 1 : 0;
}
