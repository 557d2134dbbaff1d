// The host program: the main window, the platform facilities and the call into App.
#include "build_settings.h"
#include "main/AppEntry.h"
#include "media_server/PlaybackReports.h"
#include "platform/system/QuitSignals.h"
#include "platform/system/StallTrace.h"
#include "platform/system/UrlOpener.h"
#include "global/Global.h"
#include "platform/store/PreferenceStore.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/WindowStateKeeper.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

namespace {

// With TANDREL_STARTUP_TRACE set, start-up milestones go to stderr for the benchmark.
void traceStartup(QQuickView *view, const QElapsedTimer &clock)
{
    if (qEnvironmentVariableIsEmpty("TANDREL_STARTUP_TRACE"))
        return;
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [view, &clock] {
        static bool mapped = false;
        if (!mapped) {
            mapped = true;
            std::fprintf(stderr, "startup: first-frame %lld\n", static_cast<long long>(clock.elapsed()));
        }
        static bool homeDrawn = false;
        if (homeDrawn) {
            std::fprintf(stderr, "startup: frame %lld\n", static_cast<long long>(clock.elapsed()));
        } else if (view->rootObject() && view->rootObject()->property("homeDrawn").toBool()) {
            homeDrawn = true;
            std::fprintf(stderr, "startup: home-drawn %lld\n", static_cast<long long>(clock.elapsed()));
        }
    });
}

// --help and --version answer without a display, so they are handled before the GUI exists.
void handleInformationOptions(int argc, char *argv[])
{
    bool wanted = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        wanted = wanted || arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version";
    }
    if (!wanted)
        return;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tandrel"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildSettings::version));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tandrel, a media centre for the living-room screen"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("verbose"),
                                        QStringLiteral("Write debug lines (navigation, requests, playback) to "
                                                       "standard error. QT_LOGGING_RULES, when set, decides instead.")));
    parser.process(app); // prints and exits
}

// Debug lines only when asked for, by --verbose or by the logging rules of the environment
// (QT_LOGGING_RULES is applied after these rules, so it outranks them).
void setUpLogging(int argc, char *argv[])
{
    bool verbose = false;
    for (int i = 1; i < argc; ++i)
        verbose = verbose || QByteArray(argv[i]) == "--verbose";
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("tandrel.*.debug=true")
                                             : QStringLiteral("*.debug=false"));
}

int runWindow(QGuiApplication &app, SingleInstance &instance, const QElapsedTimer &clock);

} // namespace

int main(int argc, char *argv[])
{
    // Each decoder and demuxer thread would otherwise get its own glibc arena, and memory a
    // channel freed stays in them: resident memory grew with every zap. Set before any thread.
    mallopt(M_ARENA_MAX, 2);
    // mpv allocates and clears a 10 MiB probe buffer for every media it opens: it must come
    // from the heap, warm (a fresh mapping cost 30-40 ms of each channel switch in page
    // faults), and the heap's free top must not be handed back after each media for the same
    // reason (freed memory goes back once the viewer settles, see FreedMemory). Anything
    // larger (channel lists and their decoded and encrypted copies) gets its own mapping and
    // goes back to the system as soon as it is freed.
    mallopt(M_MMAP_THRESHOLD, 11 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    handleInformationOptions(argc, argv);
    setUpLogging(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tandrel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tandrel"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(BuildSettings::version));
    QGuiApplication::setDesktopFileName(QStringLiteral("tandrel"));

    // A second start brings the running window to the front instead of opening another.
    SingleInstance instance(Global::storePath());
    if (instance.raiseRunning())
        return 0;

    QuitSignals::install(&app);
    const int code = runWindow(app, instance, clock);
    // Playback reports still on their way, of a player open at the end or closed just before,
    // get a second to reach their server.
    PlaybackReports::settleAllWithin(1000);
    // Whatever keeps state has written it by now (at aboutToQuit and as the window went);
    // the store's pending writes, and a batch an earlier commit failed on, go to disk here
    // (what still fails is warned of by the store). The process then ends at once: tearing
    // the application down would wait for host-name lookups still running (a resolver that
    // never answers holds them for its whole time-out) with the window already gone and a
    // second start refused by this one's single-instance lock.
    if (PreferenceStore *store = Global::pref.store())
        store->flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

namespace {

int runWindow(QGuiApplication &app, SingleInstance &instance, const QElapsedTimer &clock)
{
    QQuickView view;
    view.setTitle(QStringLiteral("Tandrel"));
    view.setFlags(Qt::Window | Qt::FramelessWindowHint);
    view.setColor(QColor(0x13, 0x36, 0x56));
    // Opens where the user left it; a child of the view, it saves until the view is gone.
    (new WindowStateKeeper(&view, WindowStateFile::defaultPath()))->restore();
    traceStartup(&view, clock);
    StallTrace::start(&view);
    UrlOpener::install(std::make_unique<DesktopUrlOpener>());
    instance.serve(&view);
    AppEntry::start(&view);
    view.setVisible(true); // show() would drop a restored maximised or full-screen state
    view.requestActivate();
    return app.exec();
}

} // namespace
