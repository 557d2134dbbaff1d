// The remotes that are not keyboards, in the program's own process (an SDL virtual pad
// exists only in the process that attaches it): the real frame on the home screen, its game
// pad source and input layer. CPU of the whole process while nothing happens, without a pad
// and with a virtual pad attached, and how long a pad button takes to move the focus (the
// action delivered and acted on). Needs a display (run under xvfb-run).
#include "AppHarness.h"
#include "BenchStats.h"
#include "VirtualPad.h"

#include "platform/remotes/gamepad/GamepadInput.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/resource.h>

namespace {

// Runs the event loop for ms, or until `done` turns true; QTest's waits wake every 10 ms,
// which would be counted as the program's own CPU and delay what is timed.
void spin(int ms, const std::function<bool()> &done = {})
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(ms);
    if (done && done())
        return;
    loop.exec();
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Per cent of one core used by the process over windows of `ms` with the event loop idle.
QList<double> idleCpu(int windows, int ms)
{
    QList<double> samples;
    for (int i = 0; i < windows; ++i) {
        QElapsedTimer wall;
        wall.start();
        const double before = processCpuSeconds();
        spin(ms);
        samples << (processCpuSeconds() - before) / (wall.nsecsElapsed() / 1e9) * 100;
    }
    return samples;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppHarness harness;
    if (!harness.start()) {
        std::printf("the home screen did not come up\n");
        return 1;
    }
    auto *input = harness.view()->findChild<GamepadInput *>();
    if (!input || !QTest::qWaitFor([input] { return input->active(); }, 10000)) {
        std::printf("no game pad source (libSDL2 missing?)\n");
        return 1;
    }
    spin(2000); // the home screen's pictures and first requests settle
    printFigure("idle CPU, home screen, no pad", idleCpu(5, 2000), "%");

    bool connected = false; // set on this thread: the source tells from its own
    QObject::connect(input, &GamepadInput::padConnected, input, [&connected] { connected = true; });
    VirtualPad pad;
    if (!pad.attached() || !QTest::qWaitFor([&connected] { return connected; }, 5000)) {
        std::printf("the virtual pad was not seen\n");
        return 1;
    }
    spin(500);
    printFigure("idle CPU, home screen, virtual pad attached", idleCpu(5, 2000), "%");

    // Right and Left between the first two cards; presses at random moments, as a thumb does.
    QList<double> delivered;
    QQuickWindow *window = harness.view();
    for (int i = 0; i < 60; ++i) {
        const int button = i % 2 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        QEventLoop moved;
        QElapsedTimer clock;
        double ms = -1;
        const auto connection = QObject::connect(window, &QQuickWindow::activeFocusItemChanged, &moved, [&] {
            ms = clock.nsecsElapsed() / 1e6;
            moved.quit();
        });
        QTimer::singleShot(2000, &moved, &QEventLoop::quit);
        clock.start();
        pad.button(button, true);
        moved.exec();
        QObject::disconnect(connection);
        if (ms < 0) {
            std::printf("a press moved no focus\n");
            return 1;
        }
        delivered << ms;
        pad.button(button, false);
        spin(40 + QRandomGenerator::global()->bounded(40));
    }
    printFigure("pad button to focus moved", delivered, "ms");
    return 0;
}
