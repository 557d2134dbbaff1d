// The first picture after choosing a channel, as a viewer sees it: the real program full
// screen at 1920×1080 on its own X server, keys sent as X11 events, from Return on the home
// screen's TV card (a channel list already stored) to the first channel's pixels:
//  - on a program just started, which has not loaded the media engine yet: Return tapped
//    (press and release at once), and Return pressed for a tenth of a second as a remote's
//    button is (the engine starts loading at the press), alternately;
//  - in the same program after Back to the home screen, the engine loaded.
// Beside it, in the same run, on the same stream: the mpv program idle with its window up,
// from "loadfile" to the picture, and the mpv program started on the stream, from its start.
#include "BenchStats.h"
#include "ColourChannels.h"
#include "DesktopSession.h"
#include "MpvProgram.h"
#include "OwnDisplay.h"
#include "PlayListByKeys.h"
#include "TestHttpServer.h"
#include "X11Probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {
using namespace ColourChannels;
constexpr int kWaitMs = 20000;

// Milliseconds from now until the probe shows red; -1 when it never does.
double untilRed(const X11Probe &x, const QElapsedTimer &since)
{
    while (since.elapsed() < kWaitMs) {
        if (looksLike(x.pixel(kProbe.x(), kProbe.y()), Colour::Red))
            return since.nsecsElapsed() / 1e6;
        QTest::qSleep(2);
    }
    return -1;
}

bool fullScreen(const DesktopSession &desktop)
{
    if (desktop.windowSize() != QSize(1920, 1080))
        desktop.key(QStringLiteral("F11"));
    return QTest::qWaitFor([&] { return desktop.windowSize() == QSize(1920, 1080); }, 5000);
}

// From the key going down; `holdMs` 0 is a tap.
double returnToRed(const X11Probe &x, int holdMs = 0)
{
    QTest::qWait(1000); // the home screen settled, the TV card focused
    QElapsedTimer clock;
    clock.start();
    if (holdMs > 0)
        x.press(XK_Return, holdMs);
    else
        x.tap(XK_Return);
    return untilRed(x, clock);
}

struct Ours
{
    QList<double> engineNotLoaded, engineNotLoadedHeld, engineLoaded;
    int failures = 0;
};

Ours measureOurs(const X11Probe &x, const QUrl &list, int runs)
{
    Ours ours;
    DesktopSession desktop;
    if (!desktop.start(QStringLiteral(TANDREL_BINARY)) || !fullScreen(desktop)) {
        ours.failures = 1;
        return ours;
    }
    playListByKeys(desktop, list); // stores the list: Return on TV plays it from now on
    if (!QTest::qWaitFor([&] { return looksLike(x.pixel(kProbe.x(), kProbe.y()), Colour::Red); }, 30000)) {
        std::fprintf(stderr, "the program did not play the list\n");
        ours.failures = 1;
        return ours;
    }
    for (int run = 0; run < runs; ++run) {
        if (!desktop.restart() || !fullScreen(desktop)) {
            ++ours.failures;
            continue;
        }
        const bool held = run % 2 == 1;
        const double cold = returnToRed(x, held ? 100 : 0);
        if (cold < 0) {
            ++ours.failures;
            continue;
        }
        (held ? ours.engineNotLoadedHeld : ours.engineNotLoaded) << cold;
        if (qEnvironmentVariableIsSet("TANDREL_BENCH_EACH"))
            std::fprintf(stderr, "just started, %s: %.0f ms\n", held ? "pressed" : "tapped", cold);
        // Back leaves full screen, then the player.
        QTest::qWait(1500);
        desktop.key(QStringLiteral("Escape"));
        desktop.key(QStringLiteral("Escape"));
        if (!fullScreen(desktop)) {
            ++ours.failures;
            continue;
        }
        const double warm = returnToRed(x);
        if (warm < 0)
            ++ours.failures;
        else
            ours.engineLoaded << warm;
    }
    // For telling where the time went: TANDREL_BENCH_LOG=1 (with QT_MESSAGE_PATTERN for times).
    if (qEnvironmentVariableIsSet("TANDREL_BENCH_LOG"))
        std::fprintf(stderr, "%s\n", qPrintable(desktop.log()));
    return ours;
}

struct Peer
{
    QList<double> idleLoadfile, started;
    int failures = 0;
};

void endProcess(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished();
}

Peer measureMpv(const X11Probe &x, const QString &address, int runs, const QString &dir)
{
    Peer peer;
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {"--sm-disable"});
    QTest::qWait(500);
    const QStringList output{"--gpu-sw", "--fs", "--audio-fallback-to-null=yes"};
    for (int run = 0; run < runs; ++run) {
        QProcess mpv;
        QElapsedTimer clock;
        clock.start();
        mpv.start(QStringLiteral("mpv"), QStringList{"--no-config", "--no-terminal"} + output + QStringList{address});
        const double started = mpv.waitForStarted() ? untilRed(x, clock) : -1;
        endProcess(mpv);
        started < 0 ? void(++peer.failures) : void(peer.started << started);
        QTest::qWait(1000);

        MpvProgram idle;
        if (idle.start(dir + QStringLiteral("/mpv-%1.sock").arg(run), output + QStringList{"--force-window=yes"})) {
            QTest::qWait(1500); // its window up and idle, as our home screen is
            QElapsedTimer loadClock;
            loadClock.start();
            idle.send({QStringLiteral("loadfile"), address});
            const double loaded = untilRed(x, loadClock);
            loaded < 0 ? void(++peer.failures) : void(peer.idleLoadfile << loaded);
        } else {
            ++peer.failures;
        }
        idle.stop();
    }
    endProcess(windowManager);
    return peer;
}


} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::printf("first picture: skipped, needs Xvfb and the mpv program\n");
        return 0;
    }
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 10;
    OwnDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "could not start an X server\n");
        return 1;
    }
    X11Probe x(display.name());
    QFile clip(makeClip(QStringLiteral("red")));
    if (!clip.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "could not make the stream\n");
        return 1;
    }
    TestHttpServer server;
    TestHttpServer::Answer stream;
    stream.body = clip.readAll();
    stream.headers.append({QByteArray("Content-Type"), QByteArray("video/mp2t")});
    server.setAnswer(QStringLiteral("/red.ts"), stream);
    const QString address = server.url(QStringLiteral("/red.ts")).toString();
    TestHttpServer::Answer list;
    list.body = QStringLiteral("#EXTM3U\n#EXTINF:-1,Channel 1\n%1\n").arg(address).toUtf8();
    server.setAnswer(QStringLiteral("/list.m3u"), list);

    QTemporaryDir dir;
    const Ours ours = measureOurs(x, server.url(QStringLiteral("/list.m3u")), runs);
    const Peer mpv = measureMpv(x, address, runs, dir.path());
    printFigure("first picture, Return on TV to pixels, ours just started (engine not loaded), tapped", ours.engineNotLoaded, "ms");
    printFigure("first picture, Return on TV to pixels, ours just started (engine not loaded), pressed 0.1 s",
                ours.engineNotLoadedHeld, "ms");
    printFigure("first picture, Return on TV to pixels, ours with the engine loaded", ours.engineLoaded, "ms");
    printFigure("first picture, mpv program idle with its window up, loadfile to pixels", mpv.idleLoadfile, "ms");
    printFigure("first picture, mpv program started on the stream, start to pixels", mpv.started, "ms");
    if (!mpv.idleLoadfile.isEmpty()) {
        std::printf("first picture ratio, ours just started, tapped / idle mpv: %.2f (medians)\n",
                    medianOf(ours.engineNotLoaded) / medianOf(mpv.idleLoadfile));
        std::printf("first picture ratio, ours just started, pressed 0.1 s / idle mpv: %.2f (medians)\n",
                    medianOf(ours.engineNotLoadedHeld) / medianOf(mpv.idleLoadfile));
        std::printf("first picture ratio, ours engine loaded / idle mpv: %.2f (medians)\n",
                    medianOf(ours.engineLoaded) / medianOf(mpv.idleLoadfile));
    }
    const int failures = ours.failures + mpv.failures;
    if (failures)
        std::printf("failed runs: %d\n", failures);
    return failures ? 1 : 0;
}
