// Start of the tandrel program with a fresh HOME: time to the first frame (window mapped and
// painted) and to the home screen's first complete frame, then resident memory and CPU once
// idle, and how many frames it draws while nothing changes. Each fresh start is followed by
// two more with the same HOME, as later starts find it: the driver's shader cache and the
// store already on disk (on software GL, compiling the home screen's shaders is most of a
// first start, and the second start still compiles part of them again). In the same run,
// the home screen drawn with the vendor service at a server that never answers, beside no
// vendor calls at all, and a bare Qt Quick window of the same size on the same GL, started
// the same three ways: the floor our first frame and idle memory are set against. The bare
// window is also started drawing the home screen's kinds of content (cards, pictures, text),
// to tell what the driver charges for those from what our program adds. Needs a display (run
// under xvfb-run).
#include "BenchStats.h"
#include "ProcessStats.h"
#include "TestHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

namespace {

// One start: the process, still running, and when its milestones came.
struct Start
{
    std::unique_ptr<QProcess> proc = std::make_unique<QProcess>();
    QByteArray err;
    double first = -1;      // window mapped, by our clock
    double drawn = -1;      // home screen drawn (the bare window: its first frame)
    double ownFirst = -1;   // the same two, by the program's clock started in main()
    double ownDrawn = -1;

    ~Start()
    {
        proc->kill();
        proc->waitForFinished();
    }
    bool ok() const { return drawn >= 0; }
    qint64 pid() const { return proc->processId(); }
    void readErr() { err += proc->readAllStandardError(); }
};

QProcessEnvironment environmentFor(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("TANDREL_STARTUP_TRACE", "1");
    return env;
}

std::unique_ptr<Start> launch(const QString &binary, const QStringList &args, const QProcessEnvironment &env,
                              bool bare)
{
    auto start = std::make_unique<Start>();
    QProcess &proc = *start->proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::SeparateChannels);
    proc.setReadChannel(QProcess::StandardError); // the milestones come on stderr
    QElapsedTimer clock;
    clock.start();
    proc.start(binary, args);
    if (!proc.waitForStarted())
        return start;
    while (start->drawn < 0 && clock.elapsed() < 20000) {
        proc.waitForReadyRead(100);
        start->readErr();
        for (const QByteArray &line : start->err.split('\n')) {
            if (start->first < 0 && line.startsWith("startup: first-frame")) {
                start->first = clock.nsecsElapsed() / 1e6;
                start->ownFirst = line.split(' ').last().toDouble();
                if (bare) {
                    start->drawn = start->first;
                    start->ownDrawn = start->ownFirst;
                }
            }
            if (start->drawn < 0 && line.startsWith("startup: home-drawn")) {
                start->drawn = clock.nsecsElapsed() / 1e6;
                start->ownDrawn = line.split(' ').last().toDouble();
            }
        }
    }
    return start;
}


void printRatio(const char *what, const QList<double> &ours, const QList<double> &floor)
{
    if (!ours.isEmpty() && !floor.isEmpty() && medianOf(floor) > 0)
        std::printf("%s: ratio %.2f (medians)\n", what, medianOf(ours) / medianOf(floor));
}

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
    const QString ours = QStringLiteral(TANDREL_BINARY);
    const QString bareWindow = QStringLiteral(BARE_WINDOW_BINARY);
    // Per start on one HOME: the first, the second, and the third, by when the caches have
    // settled (the second start still compiles some of the driver's shader variants).
    constexpr int Starts = 3;
    const char *const startName[Starts] = {"", "second start: ", "later start: "};
    QList<double> firstFrame[Starts], homeDrawn[Starts], rss[Starts];
    QList<double> cpu, idleFrames, ownFirst, ownDrawn, silentDrawn, noVendorDrawn;
    QList<double> bareFirst[Starts], bareRss, cardsFirst[Starts];
    for (int run = 0; run < 5 * runs; ++run) {
        // Runs rotate: as built, vendor silent, no vendor calls, the bare window, the bare
        // window with the home screen's kinds of content.
        const int mode = run % 5;
        QTemporaryDir home;
        QProcessEnvironment env = environmentFor(home);
        if (mode == 1 || mode == 2) {
            env.insert("TANDREL_VENDOR_BASE_URL", mode == 1 ? silentVendor : QString());
            const auto start = launch(ours, {}, env, false);
            if (!start->ok()) {
                std::printf("startup: the home screen never drew\n%s\n", start->err.constData());
                return 1;
            }
            (mode == 1 ? silentDrawn : noVendorDrawn) << start->drawn;
            // Keys and frames go on while the vendor call hangs: the idle figures below
            // belong to the build's own address.
            QThread::msleep(1500);
            continue;
        }
        if (mode >= 3) {
            const QStringList args = mode == 4 ? QStringList{QStringLiteral("--cards")} : QStringList{};
            for (int again = 0; again < Starts; ++again) {
                const auto start = launch(bareWindow, args, env, true);
                if (!start->ok())
                    return 1;
                (mode == 4 ? cardsFirst : bareFirst)[again] << start->first;
                // As long as the program below sits before it is measured; later starts
                // only wait for the driver to write its cache.
                QThread::msleep(again || mode == 4 ? 1500 : 4500);
                if (!again && mode == 3)
                    bareRss << rssMiB(start->pid());
            }
            continue;
        }
        for (int again = 0; again < Starts; ++again) {
            const auto start = launch(ours, {}, env, false);
            if (!start->ok()) {
                std::printf("startup: the home screen never drew\n%s\n", start->err.constData());
                return 1;
            }
            // Settle, then watch it sit idle.
            QThread::msleep(1500);
            start->readErr();
            const int framesBefore = start->err.count("startup: frame");
            const qint64 ticks0 = cpuTicks(start->pid());
            QThread::msleep(3000);
            const qint64 ticks1 = cpuTicks(start->pid());
            start->proc->waitForReadyRead(10);
            start->readErr();
            firstFrame[again] << start->first;
            homeDrawn[again] << start->drawn;
            rss[again] << rssMiB(start->pid());
            if (again)
                continue;
            ownFirst << start->ownFirst;
            ownDrawn << start->ownDrawn;
            idleFrames << start->err.count("startup: frame") - framesBefore;
            cpu << 100.0 * double(ticks1 - ticks0) / double(sysconf(_SC_CLK_TCK)) / 3.0;
        }
    }
    const auto named = [&](int again, const char *what) { return QString::fromLatin1(startName[again]) + what; };
    for (int again = 0; again < Starts; ++again) {
        printFigure(named(again, "startup to first frame (window mapped)"), firstFrame[again], "ms");
        printFigure(named(again, "startup to home screen drawn"), homeDrawn[again], "ms");
        printFigure(named(again, "idle resident memory"), rss[again], "MiB");
    }
    printFigure("main() to first frame", ownFirst, "ms");
    printFigure("main() to home screen drawn", ownDrawn, "ms");
    printFigure("idle CPU", cpu, "%");
    printFigure("frames drawn in 3 s idle", idleFrames, "frames");
    printFigure("startup to home screen drawn, vendor service silent", silentDrawn, "ms");
    printFigure("startup to home screen drawn, no vendor calls", noVendorDrawn, "ms");
    for (int again = 0; again < Starts; ++again) {
        printFigure(named(again, "bare Qt Quick window: startup to first frame"), bareFirst[again], "ms");
        printFigure(named(again, "bare window with cards: startup to first frame"), cardsFirst[again], "ms");
    }
    printFigure("bare Qt Quick window: idle resident memory", bareRss, "MiB");
    for (int again = 0; again < Starts; ++again) {
        printRatio(qPrintable(named(again, "home drawn / bare window's first frame")), homeDrawn[again], bareFirst[again]);
        printRatio(qPrintable(named(again, "home drawn / bare window with cards' first frame")), homeDrawn[again],
                   cardsFirst[again]);
    }
    printRatio("idle memory / bare window's", rss[0], bareRss);
    printRatio("home drawn, vendor silent / no vendor calls", silentDrawn, noVendorDrawn);
    return 0;
}
