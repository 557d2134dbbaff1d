// Cold start of the tandrel program with a fresh HOME: time to the first frame (window
// mapped and painted) and to the home screen's first complete frame, then resident memory
// and CPU once idle, and how many frames it draws while nothing changes. In the same run,
// the home screen drawn with the vendor service at a server that never answers, beside no
// vendor calls at all, and a bare Qt Quick window of the same size on the same GL: the floor
// our first frame and idle memory are set against. Needs a display (run under xvfb-run).
#include "BenchStats.h"
#include "ProcessStats.h"
#include "TestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace {



} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("startup: skipped, no display (run under xvfb-run)\n");
        return 0;
    }
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 10;
    // A vendor service that takes every request and never answers.
    TestHttpServer silent;
    silent.setHandler([](const TestHttpServer::Request &) {
        TestHttpServer::Answer answer;
        answer.delayMs = 600000;
        return answer;
    });
    const QString silentVendor = silent.url(QStringLiteral("/api/v1/")).toString();
    QList<double> firstFrame, homeDrawn, rss, cpu, idleFrames, ownFirst, ownDrawn, silentDrawn, noVendorDrawn;
    QList<double> bareFirst, bareRss;
    for (int run = 0; run < 4 * runs; ++run) {
        // Runs rotate: as built, vendor silent, no vendor calls, the bare window.
        const int mode = run % 4;
        const bool bare = mode == 3;
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (mode == 1)
            env.insert("TANDREL_VENDOR_BASE_URL", silentVendor);
        else if (mode == 2)
            env.insert("TANDREL_VENDOR_BASE_URL", QString());
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("TANDREL_STARTUP_TRACE", "1");
        QProcess proc;
        proc.setProcessEnvironment(env);
        proc.setProcessChannelMode(QProcess::SeparateChannels);
        proc.setReadChannel(QProcess::StandardError); // the milestones come on stderr
        QElapsedTimer clock;
        clock.start();
        proc.start(bare ? QStringLiteral(BARE_WINDOW_BINARY) : QStringLiteral(TANDREL_BINARY), {});
        if (!proc.waitForStarted())
            return 1;
        QByteArray err;
        double first = -1, drawn = -1, ownFirstMs = -1, ownDrawnMs = -1;
        while (drawn < 0 && clock.elapsed() < 20000) {
            proc.waitForReadyRead(100);
            err += proc.readAllStandardError();
            for (const QByteArray &line : err.split('\n')) {
                // The program also stamps each milestone with its own clock, started in main().
                if (first < 0 && line.startsWith("startup: first-frame")) {
                    first = clock.nsecsElapsed() / 1e6;
                    ownFirstMs = line.split(' ').last().toDouble();
                    if (bare)
                        drawn = first;
                }
                if (drawn < 0 && line.startsWith("startup: home-drawn")) {
                    drawn = clock.nsecsElapsed() / 1e6;
                    ownDrawnMs = line.split(' ').last().toDouble();
                }
            }
        }
        if (drawn < 0) {
            std::printf("startup: the home screen never drew\n%s\n", err.constData());
            return 1;
        }
        if (mode == 1 || mode == 2) {
            (mode == 1 ? silentDrawn : noVendorDrawn) << drawn;
            // Keys and frames go on while the vendor call hangs: the idle figures below
            // belong to the build's own address.
            QThread::msleep(1500);
            proc.kill();
            proc.waitForFinished();
            continue;
        }
        if (bare) {
            bareFirst << first;
            QThread::msleep(4500); // as long as the program below sits before it is measured
            bareRss << rssMiB(proc.processId());
            proc.kill();
            proc.waitForFinished();
            continue;
        }
        firstFrame << first;
        homeDrawn << drawn;
        ownFirst << ownFirstMs;
        ownDrawn << ownDrawnMs;
        // Settle, then watch it sit idle.
        QThread::msleep(1500);
        err += proc.readAllStandardError();
        const int framesBefore = err.count("startup: frame");
        const qint64 ticks0 = cpuTicks(proc.processId());
        QThread::msleep(3000);
        const qint64 ticks1 = cpuTicks(proc.processId());
        proc.waitForReadyRead(10);
        err += proc.readAllStandardError();
        idleFrames << err.count("startup: frame") - framesBefore;
        rss << rssMiB(proc.processId());
        cpu << 100.0 * double(ticks1 - ticks0) / double(sysconf(_SC_CLK_TCK)) / 3.0;
        proc.kill();
        proc.waitForFinished();
    }
    printFigure("startup to first frame (window mapped)", firstFrame, "ms");
    printFigure("startup to home screen drawn", homeDrawn, "ms");
    printFigure("main() to first frame", ownFirst, "ms");
    printFigure("main() to home screen drawn", ownDrawn, "ms");
    printFigure("idle resident memory", rss, "MiB");
    printFigure("idle CPU", cpu, "%");
    printFigure("frames drawn in 3 s idle", idleFrames, "frames");
    printFigure("startup to home screen drawn, vendor service silent", silentDrawn, "ms");
    printFigure("startup to home screen drawn, no vendor calls", noVendorDrawn, "ms");
    printFigure("bare Qt Quick window: startup to first frame", bareFirst, "ms");
    printFigure("bare Qt Quick window: idle resident memory", bareRss, "MiB");
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
    };
    if (!bareFirst.isEmpty() && !homeDrawn.isEmpty()) {
        std::printf("home drawn / bare window's first frame: ratio %.2f (medians)\n", median(homeDrawn) / median(bareFirst));
        std::printf("idle memory / bare window's: ratio %.2f (medians)\n", median(rss) / median(bareRss));
    }
    std::sort(silentDrawn.begin(), silentDrawn.end());
    std::sort(noVendorDrawn.begin(), noVendorDrawn.end());
    if (!silentDrawn.isEmpty() && !noVendorDrawn.isEmpty())
        std::printf("home drawn, vendor silent / no vendor calls: ratio %.2f (medians)\n",
                    silentDrawn.at(silentDrawn.size() / 2) / noVendorDrawn.at(noVendorDrawn.size() / 2));
    return 0;
}
