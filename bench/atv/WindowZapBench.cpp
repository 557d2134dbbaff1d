// Channel switching as a viewer sees it: the real program full screen at 1920×1080 on its own
// X server, keys sent as X11 events, time from the key press to the new channel's pixels on
// the screen; beside the mpv program full screen on the same server, same streams, same key,
// in the same run. Also the CPU used during each switch, resident memory after the switches
// and once the last channel has been watched a while, switches after such a watch (file-like),
// and the CPU spent on a channel whose address fails (10 s after the switch, for 10 s).
//
// Channels show a red or a blue box in a moving test picture; a switch is done when the
// screen's centre turns the other colour. File-like channels are whole MPEG-TS files with
// Range support; live channels are paced at their bit rate, joined mid-GOP, no length.
// Usage: WindowZapBench [file-zaps] [live-zaps] (no live zaps: the live part is skipped)
#include "BenchStats.h"
#include "ColourChannels.h"
#include "ProcessStats.h"
#include "DesktopSession.h"
#include "OwnDisplay.h"
#include "PlayListByKeys.h"
#include "TestHttpServer.h"
#include "X11Probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {
using namespace ColourChannels;
constexpr int kDwellMs = 1200; // watched before the next switch
constexpr int kWaitMs = 20000;
constexpr int kSettleMs = 15000; // watching one channel, not zapping
constexpr int kSettledZaps = 4;

double cpuPercent(qint64 ticks, double ms)
{
    return ms > 0 ? 100.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / (ms / 1000.0) : 0;
}

struct Figures
{
    QList<double> ms;
    QList<double> cpu;
    double rss = -1;
    QList<double> settledMs; // switches after watching a channel for a while
    double settledRss = -1;
    double failedCpu = -1;
    int failures = 0;
};

// A switch: the key, then the centre watched until it shows the colour of the new channel.
double zap(const X11Probe &x, qint64 pid, KeySym key, Colour target, Figures &figures, bool counted)
{
    const qint64 ticks = cpuTicks(pid);
    QElapsedTimer timer;
    timer.start();
    x.tap(key);
    bool shown = false;
    while (timer.elapsed() < kWaitMs && !(shown = looksLike(x.pixel(kProbe.x(), kProbe.y()), target)))
        QTest::qSleep(2);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (qEnvironmentVariableIsSet("TANDREL_BENCH_EACH"))
        std::fprintf(stderr, "switch: %.0f ms\n", ms);
    if (counted) {
        if (shown) {
            figures.ms.append(ms);
            figures.cpu.append(cpuPercent(cpuTicks(pid) - ticks, ms));
        } else {
            ++figures.failures;
        }
    }
    QTest::qWait(kDwellMs);
    return shown ? ms : -1;
}

// Page Down to the second channel (blue), Page Up to the first (red).
double zapTo(const X11Probe &x, qint64 pid, bool toSecond, Figures &figures, bool counted)
{
    return zap(x, pid, toSecond ? XK_Next : XK_Prior, toSecond ? Colour::Blue : Colour::Red, figures, counted);
}

// Switches between the first two channels, Page Down and Page Up, as often as asked.
void zapBackAndForth(const X11Probe &x, qint64 pid, int zaps, Figures &figures)
{
    for (int i = -1; i < zaps; ++i) // one warm-up switch pair, not counted
        zapTo(x, pid, (i + 1) % 2 == 0, figures, i >= 0);
}

// With TANDREL_BENCH_SMAPS=<dir>, each settled program's mappings are kept there
// (<program>-<pid>.smaps) for telling where its memory lives.
void keepMappings(qint64 pid)
{
    const QString dir = qEnvironmentVariable("TANDREL_BENCH_SMAPS");
    if (dir.isEmpty())
        return;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QStringLiteral("program");
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    QFile kept(QStringLiteral("%1/%2-%3.smaps").arg(dir, name).arg(pid));
    if (smaps.open(QIODevice::ReadOnly) && kept.open(QIODevice::WriteOnly))
        kept.write(smaps.readAll()); // procfs files have no size: read, not copied
}

// Resident memory once the last channel has been watched a while.
void settleMemory(qint64 pid, Figures &figures)
{
    QTest::qWait(kSettleMs);
    figures.settledRss = rssMiB(pid);
    keepMappings(pid);
}

// Memory once the viewer has watched the last channel for a while, then switches that each
// follow such a watch (the first two channels again, an even number: the same one last).
void settle(const X11Probe &x, qint64 pid, int zaps, Figures &figures)
{
    settleMemory(pid, figures);
    const bool onSecond = zaps % 2 == 0;
    for (int i = 0; i < kSettledZaps; ++i) {
        const double ms = zapTo(x, pid, onSecond == (i % 2 == 1), figures, false);
        if (ms < 0)
            ++figures.failures;
        else
            figures.settledMs.append(ms);
        if (i + 1 < kSettledZaps)
            QTest::qWait(kSettleMs);
    }
}

double cpuOverTenSeconds(qint64 pid)
{
    QTest::qWait(10000);
    const qint64 ticks = cpuTicks(pid);
    QTest::qWait(10000);
    return cpuPercent(cpuTicks(pid) - ticks, 10000);
}

Figures zapOurs(const X11Probe &x, const QUrl &list, int zaps, bool endOnDeadChannel)
{
    Figures figures;
    DesktopSession desktop;
    if (!desktop.start(QStringLiteral(TANDREL_BINARY))) {
        std::fprintf(stderr, "could not start the program\n");
        figures.failures = 1;
        return figures;
    }
    playListByKeys(desktop, list);
    if (desktop.windowSize() != QSize(1920, 1080)) // a first start is full screen already
        desktop.key(QStringLiteral("F11"));
    const bool playing = QTest::qWaitFor([&] {
        return desktop.windowSize() == QSize(1920, 1080) && looksLike(x.pixel(kProbe.x(), kProbe.y()), Colour::Red);
    }, 30000);
    if (!playing) {
        std::fprintf(stderr, "the program did not play the list full screen\n");
        figures.failures = 1;
        return figures;
    }
    QTest::qWait(2000);
    zapBackAndForth(x, desktop.pid(), zaps, figures);
    figures.rss = rssMiB(desktop.pid());
    if (endOnDeadChannel) { // the file-like run
        settle(x, desktop.pid(), zaps, figures);
        // The third channel is the dead one; an odd number of switches ended on the second.
        if ((zaps + 1) % 2 == 0) {
            x.tap(XK_Next);
            QTest::qWait(1500);
        }
        x.tap(XK_Next);
        figures.failedCpu = cpuOverTenSeconds(desktop.pid());
    } else {
        settleMemory(desktop.pid(), figures);
    }
    return figures;
}

Figures zapProgram(const X11Probe &x, const QStringList &addresses, int zaps, bool settled, const QString &dir)
{
    Figures figures;
    QFile conf(dir + QStringLiteral("/input.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write("PGDWN playlist-next\nPGUP playlist-prev\n");
    conf.close();
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {"--sm-disable"});
    QTest::qWait(500);
    QProcess mpv;
    mpv.start(QStringLiteral("mpv"), QStringList{"--no-config", "--no-terminal", "--gpu-sw", "--fs",
                                                 "--loop-playlist=inf", "--audio-fallback-to-null=yes",
                                                 "--input-conf=" + conf.fileName()}
                                         + addresses);
    const bool playing = mpv.waitForStarted() && QTest::qWaitFor([&] {
        return looksLike(x.pixel(kProbe.x(), kProbe.y()), Colour::Red);
    }, 30000);
    if (playing) {
        DesktopSession::xdo({"search", "--sync", "--onlyvisible", "--class", "mpv", "windowactivate", "--sync"});
        QTest::qWait(2000);
        zapBackAndForth(x, mpv.processId(), zaps, figures);
        figures.rss = rssMiB(mpv.processId());
        if (settled)
            settle(x, mpv.processId(), zaps, figures);
        else
            settleMemory(mpv.processId(), figures);
    } else {
        std::fprintf(stderr, "the mpv program did not play\n");
        figures.failures = 1;
    }
    for (QProcess *p : {&mpv, &windowManager}) {
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
    }
    return figures;
}

void report(const QString &kind, const Figures &ours, const Figures &peer)
{
    printFigure(QStringLiteral("zap %1, key to pixels, ours").arg(kind), ours.ms, "ms");
    printFigure(QStringLiteral("zap %1, key to pixels, mpv program").arg(kind), peer.ms, "ms");
    QList<double> ratios;
    for (qsizetype i = 0; i < qMin(ours.ms.size(), peer.ms.size()); ++i)
        ratios.append(ours.ms[i] / peer.ms[i]);
    printFigure(QStringLiteral("zap %1, ours/mpv ratio (switch by switch)").arg(kind), ratios, "x");
    printFigure(QStringLiteral("zap %1, CPU during a switch, ours").arg(kind), ours.cpu, "% of a core");
    printFigure(QStringLiteral("zap %1, CPU during a switch, mpv program").arg(kind), peer.cpu, "% of a core");
    std::printf("zap %s, resident memory after %lld switches: ours %.1f MiB, mpv program %.1f MiB (ratio %.2fx)\n",
                qPrintable(kind), static_cast<long long>(ours.ms.size() + 1), ours.rss, peer.rss,
                peer.rss > 0 ? ours.rss / peer.rss : 0.0);
    if (ours.settledRss > 0 || peer.settledRss > 0)
        std::printf("zap %s, resident memory %d s after the last switch: ours %.1f MiB, mpv program %.1f MiB "
                    "(ratio %.2fx)\n",
                    qPrintable(kind), kSettleMs / 1000, ours.settledRss, peer.settledRss,
                    peer.settledRss > 0 ? ours.settledRss / peer.settledRss : 0.0);
    if (!ours.settledMs.isEmpty() || !peer.settledMs.isEmpty()) {
        printFigure(QStringLiteral("zap %1 after watching a channel %2 s, ours").arg(kind).arg(kSettleMs / 1000),
                    ours.settledMs, "ms");
        printFigure(QStringLiteral("zap %1 after watching a channel %2 s, mpv program").arg(kind).arg(kSettleMs / 1000),
                    peer.settledMs, "ms");
    }
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int fileZaps = argc > 1 ? QByteArray(argv[1]).toInt() : 50;
    const int liveZaps = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    if (QStandardPaths::findExecutable(QStringLiteral("mpv")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        std::printf("window zap: skipped, needs Xvfb and the mpv program\n");
        return 0;
    }
    OwnDisplay display;
    if (!display.start()) {
        std::fprintf(stderr, "could not start an X server\n");
        return 1;
    }
    X11Probe x(display.name());

    QHash<QString, QByteArray> clips;
    for (const QString colour : {QStringLiteral("red"), QStringLiteral("blue")}) {
        QFile file(makeClip(colour));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "could not make the streams\n");
            return 1;
        }
        clips.insert(colour, file.readAll());
    }
    const qint64 bytesPerSecond = clips.value(QStringLiteral("red")).size() / kClipSeconds;

    // /file/<colour>.ts whole; /live/<colour>.ts paced from a different place each time, the
    // same sequence of places for both players; anything else 404.
    QRandomGenerator places;
    TestHttpServer server;
    server.setHandler([&](const TestHttpServer::Request &request) {
        TestHttpServer::Answer answer;
        const QString colour = request.path.section(QLatin1Char('/'), 2).section(QLatin1Char('.'), 0, 0);
        const QByteArray data = clips.value(colour);
        if (data.isEmpty()) {
            answer.status = 404;
            return answer;
        }
        answer.headers.append({QByteArray("Content-Type"), QByteArray("video/mp2t")});
        if (request.path.startsWith(QLatin1String("/file/"))) {
            answer.body = data;
            return answer;
        }
        static QMutex lock; // the server answers on its own thread
        QMutexLocker locker(&lock);
        const qint64 packets = (data.size() - 20 * bytesPerSecond) / 188;
        answer.body = data.mid(places.bounded(packets) * 188);
        answer.bytesPerSecond = bytesPerSecond;
        answer.omitContentLength = true;
        return answer;
    });
    const auto address = [&](const QString &path) { return server.url(path).toString(); };
    const auto list = [&](const QString &kind, bool dead) {
        QByteArray m3u = "#EXTM3U\n";
        QStringList channels{address("/" + kind + "/red.ts"), address("/" + kind + "/blue.ts")};
        if (dead)
            channels.append(address(QStringLiteral("/file/missing.ts")));
        for (qsizetype i = 0; i < channels.size(); ++i)
            m3u += QStringLiteral("#EXTINF:-1,Channel %1\n%2\n").arg(i + 1).arg(channels[i]).toUtf8();
        TestHttpServer::Answer answer;
        answer.body = m3u;
        server.setAnswer("/" + kind + ".m3u", answer);
        return server.url("/" + kind + ".m3u");
    };
    QTemporaryDir dir;

    const Figures oursFile = zapOurs(x, list(QStringLiteral("file"), true), fileZaps, true);
    const Figures mpvFile = zapProgram(x, {address("/file/red.ts"), address("/file/blue.ts")}, fileZaps, true, dir.path());
    Figures oursLive;
    Figures mpvLive;
    if (liveZaps > 0) {
        places.seed(20261215);
        oursLive = zapOurs(x, list(QStringLiteral("live"), false), liveZaps, false);
        places.seed(20261215);
        mpvLive = zapProgram(x, {address("/live/red.ts"), address("/live/blue.ts")}, liveZaps, false, dir.path());
    }

    report(QStringLiteral("file-like"), oursFile, mpvFile);
    if (liveZaps > 0)
        report(QStringLiteral("live"), oursLive, mpvLive);
    std::printf("CPU on a channel whose address fails, 10 s after the switch: ours %.1f%% of a core\n",
                oursFile.failedCpu);
    const int failures = oursFile.failures + mpvFile.failures + oursLive.failures + mpvLive.failures;
    if (failures)
        std::printf("failed switches: %d\n", failures);
    return failures ? 1 : 0;
}
