// Loading the engine library on a worker while another thread starts threads, as the UI
// thread does when a browser's first answers come in: how long the load takes, and the
// longest a thread start, or a call into the loader, waited meanwhile. Loaded in one
// dlopen() beside its chain loaded a library at a time (as the program does), each in a
// fresh process of its own, alternating.
#include "BenchStats.h"

#include "platform/media/LibraryChain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <atomic>
#include <thread>

#include <dlfcn.h>

namespace {

// In the child: prints "<load ms> <longest wait ms>", the wait being a thread start or a
// call into the loader, as asked.
int loadOnce(bool piecewise, bool threadStarts)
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
        if (threadStarts)
            std::thread([] {}).join();
        else
            dlclose(dlopen(nullptr, RTLD_LAZY)); // as the software GL driver does for each shader it sets up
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
    if (argc == 4 && qstrcmp(argv[1], "--child") == 0)
        return loadOnce(qstrcmp(argv[2], "pieces") == 0, qstrcmp(argv[3], "starts") == 0);
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 10;
    QList<double> load[2], blocked[2], loaderCall[2];
    for (int run = 0; run < 4 * runs; ++run) {
        const int mode = run % 2;
        const bool starts = run % 4 < 2;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--child", mode ? "pieces" : "one", starts ? "starts" : "calls"});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return 1;
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (starts)
            load[mode] << figures.value(0).toDouble();
        (starts ? blocked : loaderCall)[mode] << figures.value(1).toDouble();
    }
    printFigure("engine load, one dlopen", load[0], "ms");
    printFigure("engine load, a library at a time", load[1], "ms");
    printFigure("longest thread start during the load, one dlopen", blocked[0], "ms");
    printFigure("longest thread start during the load, a library at a time", blocked[1], "ms");
    printFigure("longest dlopen(NULL) during the load, one dlopen", loaderCall[0], "ms");
    printFigure("longest dlopen(NULL) during the load, a library at a time", loaderCall[1], "ms");
    return 0;
}
