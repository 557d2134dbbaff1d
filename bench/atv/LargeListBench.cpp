// A very large channel list through the real screens: the program on an X server of its
// own, the list added by its address and played with X11 keys, against the same run with a
// 1,000-entry list. Figures: the longest pause of the UI thread (a 10 ms timer inside the
// program reports every gap over 50 ms), time from Return to the first channel playing,
// resident memory at the end with the channel playing, and the store and its log on disk.
// The two runs share a shader cache (see main).
// Usage: LargeListBench [entries]   (default 100000)
#include "BenchStats.h"
#include "ProcessStats.h"
#include "DesktopSession.h"
#include "LargeChannelList.h"
#include "MediaClips.h"
#include "OwnDisplay.h"
#include "PlayListByKeys.h"
#include "TestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {
struct Figures
{
    double longestStallMs = 0;
    double loadToPlayerMs = -1;
    double rssMiB = -1;
    double storeMiB = 0;
    double logMiB = 0;
};

Figures run(const QUrl &list)
{
    Figures figures;
    DesktopSession desktop;
    if (!desktop.start(QStringLiteral(TANDREL_BINARY)))
        return figures;
    addListByKeys(desktop, list);
    const qsizetype mark = desktop.log().size();
    QElapsedTimer timer;
    timer.start();
    desktop.key(QStringLiteral("Return"));
    if (!QTest::qWaitFor([&] { return desktop.log().indexOf(QStringLiteral("tandrel.engine: loaded"), mark) >= 0; }, 120000))
        return figures;
    figures.loadToPlayerMs = timer.nsecsElapsed() / 1e6 - 150; // the key helper's own wait
    QTest::qWait(15000); // the update check fetches and compares the list again
    figures.rssMiB = rssMiB(desktop.pid());
    static const QRegularExpression stall(QStringLiteral("stall: (\\d+) ms"));
    for (const auto &m : stall.globalMatch(desktop.log().mid(mark)))
        figures.longestStallMs = qMax(figures.longestStallMs, m.captured(1).toDouble());
    const QString store = desktop.home() + QStringLiteral("/.local/share/tandrel/preferences.sqlite");
    figures.storeMiB = QFileInfo(store).size() / 1048576.0;
    figures.logMiB = QFileInfo(store + QStringLiteral("-wal")).size() / 1048576.0;
    // For a look at where the time went: TANDREL_BENCH_LOG=<file prefix>.
    if (const QString prefix = qEnvironmentVariable("TANDREL_BENCH_LOG"); !prefix.isEmpty()) {
        QFile out(prefix + QFileInfo(list.path()).baseName() + QStringLiteral(".log"));
        if (out.open(QIODevice::WriteOnly))
            out.write(desktop.log().toUtf8());
    }
    return figures;
}

void report(const QString &name, const Figures &f)
{
    std::printf("%s: longest UI stall %.0f ms, Return to playing %.0f ms, resident %.1f MiB, store %.1f MiB + log %.1f MiB\n",
                qPrintable(name), f.longestStallMs, f.loadToPlayerMs, f.rssMiB, f.storeMiB, f.logMiB);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    OwnDisplay display;
    if (!display.start()) {
        std::printf("large list: skipped, no X server could be started\n");
        return 0;
    }
    qputenv("TANDREL_STALL_TRACE", "1");
    // Both runs share one shader cache, as a user's starts do: without a GPU the first
    // picture otherwise waits on the render thread compiling shaders (about 0.1 s, the UI
    // thread with it). The 1,000-entry run starts cold and fills it.
    QTemporaryDir shaderCache;
    if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DIR"))
        qputenv("MESA_SHADER_CACHE_DIR", shaderCache.path().toLocal8Bit());
    TestHttpServer server;
    TestHttpServer::Answer stream;
    stream.filePath = MediaClips::testPattern(120);
    server.setAnswer(QStringLiteral("/c.ts"), stream);
    const QString address = server.url(QStringLiteral("/c.ts")).toString();
    TestHttpServer::Answer small;
    small.body = makeChannelList(1000, address);
    server.setAnswer(QStringLiteral("/small.m3u"), small);
    TestHttpServer::Answer large;
    large.body = makeChannelList(entries, address);
    server.setAnswer(QStringLiteral("/large.m3u"), large);
    std::printf("large list: %d entries, %.1f MB\n", entries, large.body.size() / 1e6);

    const Figures baseline = run(server.url(QStringLiteral("/small.m3u")));
    const Figures big = run(server.url(QStringLiteral("/large.m3u")));
    report(QStringLiteral("1,000 entries"), baseline);
    report(QStringLiteral("%1 entries").arg(entries), big);
    std::printf("resident memory above the 1,000-entry run: %.1f MiB\n", big.rssMiB - baseline.rssMiB);
    return baseline.loadToPlayerMs < 0 || big.loadToPlayerMs < 0 ? 1 : 0;
}
