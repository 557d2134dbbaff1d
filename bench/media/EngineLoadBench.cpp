// Loading the engine library on a worker while another thread starts threads, as the UI
// thread does when a browser's first answers come in: how long the load takes, and the
// longest a thread start waited meanwhile. Loaded in one dlopen() beside its chain loaded a
// library at a time (as the program does), each in a fresh process of its own, alternating.
#include "BenchStats.h"

#include "platform/media/LibraryChain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <atomic>
#include <thread>

#include <dlfcn.h>

namespace {

// In the child: prints "<load ms> <longest thread start ms>".
int loadOnce(bool piecewise)
{
    std::atomic<bool> done{false};
    double loadMs = 0;
    QElapsedTimer clock;
    clock.start();
    std::thread loader([&] {
        if (piecewise)
            LibraryChain::loadDependencies(QStringLiteral(ENGINE_LIBRARY));
        if (!dlopen(ENGINE_LIBRARY, RTLD_LAZY | RTLD_LOCAL))
            std::fprintf(stderr, "%s\n", dlerror());
        loadMs = clock.nsecsElapsed() / 1e6;
        done = true;
    });
    double longest = 0;
    while (!done) {
        QElapsedTimer start;
        start.start();
        std::thread([] {}).join();
        longest = std::max(longest, start.nsecsElapsed() / 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    loader.join();
    std::printf("%.3f %.3f\n", loadMs, longest);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return loadOnce(qstrcmp(argv[2], "pieces") == 0);
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 10;
    QList<double> load[2], blocked[2];
    for (int run = 0; run < 2 * runs; ++run) {
        const int mode = run % 2;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", mode ? "pieces" : "one"});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return 1;
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        load[mode] << figures.value(0).toDouble();
        blocked[mode] << figures.value(1).toDouble();
    }
    printFigure("engine load, one dlopen", load[0], "ms");
    printFigure("engine load, a library at a time", load[1], "ms");
    printFigure("longest thread start during the load, one dlopen", blocked[0], "ms");
    printFigure("longest thread start during the load, a library at a time", blocked[1], "ms");
    return 0;
}
