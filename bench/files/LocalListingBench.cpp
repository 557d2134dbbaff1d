// Opening a local folder of 5,000 files in the browser, from the route to the first frame
// that shows its rows, in the real window. The floor beside it: `ls -l` of the same folder
// (a process that reads and stats every entry and prints them), timed in the same run.
// Also the listing alone (read, stat, sort, filter) on the calling thread. Needs a display
// (run under xvfb-run).
#include "AppHarness.h"
#include "BenchStats.h"
#include "RowsDrawn.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "files/local/LocalFilesPage.h"
#include "files/local/LocalListing.h"
#include "main/MyApp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kFiles = 5000;
constexpr int kRows = 4000; // the 500 folders and 3,500 videos; the 1,000 subtitles are not listed

bool makeFolder(const QString &path)
{
    QDir().mkpath(path);
    for (int i = 0; i < kFiles; ++i) {
        // Names that make the natural order work: numbers of different widths, mixed case.
        const QString name = i % 10 == 0 ? QStringLiteral("Extras %1").arg(i)
                                          : QStringLiteral("%1 Episode %2.%3")
                                                .arg(i % 3 ? QStringLiteral("show") : QStringLiteral("Show"))
                                                .arg(i)
                                                .arg(i % 4 ? QStringLiteral("mkv") : QStringLiteral("srt"));
        if (i % 10 == 0) {
            if (!QDir().mkpath(path + '/' + name))
                return false;
            continue;
        }
        QFile file(path + '/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(i % 512, 'x')) < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("local listing: skipped, no display (run under xvfb-run)\n");
        return 0;
    }
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("library"));
    if (!makeFolder(folder)) {
        std::fprintf(stderr, "could not make the folder\n");
        return 1;
    }

    AppHarness harness;
    if (!harness.start()) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    RowsDrawn timing(harness);

    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 9;
    QList<double> drawn, ls, ratio, listing;
    for (int run = 0; run < runs; ++run) {
        // Ours: the route opens the browser; done when a frame with its rows has been shown.
        const double oursMs = timing.open({QStringLiteral("LocalFilesPage"),
                               QVariant::fromValue(LocalBrowseArgs{QStringLiteral("library"), folder, QStringLiteral("Movie"), true})});
        auto *page = timing.page<LocalFilesPage>();
        if (oursMs < 0 || !page) {
            std::fprintf(stderr, "the rows never appeared\n");
            return 2;
        }
        if (page->ventities().size() != kRows) {
            std::fprintf(stderr, "%lld rows listed\n", static_cast<long long>(page->ventities().size()));
            return 2;
        }
        timing.close();

        // The floor: ls -l of the same folder, to a null device.
        QProcess proc;
        proc.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer lsTime;
        lsTime.start();
        proc.start(QStringLiteral("ls"), {QStringLiteral("-l"), folder});
        if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
            std::fprintf(stderr, "ls failed\n");
            return 3;
        }
        const double lsMs = lsTime.nsecsElapsed() / 1e6;

        QElapsedTimer listTime;
        listTime.start();
        const LocalListing read = LocalListing::read(folder, QStringLiteral("Movie"));
        listing << listTime.nsecsElapsed() / 1e6;
        if (read.entities.size() != kFiles)
            return 4;

        drawn << oursMs;
        ls << lsMs;
        ratio << oursMs / lsMs;
    }
    printFigure(QStringLiteral("open a local folder of %1 entries, route to rows drawn").arg(kFiles), drawn, "ms");
    printFigure(QStringLiteral("ls -l of the same folder"), ls, "ms");
    printFigure(QStringLiteral("open/ls ratio"), ratio, "x");
    printFigure(QStringLiteral("listing alone (read, stat, sort, filter) of %1 entries").arg(kFiles), listing, "ms");
    return 0;
}
