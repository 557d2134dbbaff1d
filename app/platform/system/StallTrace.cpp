/*
 * Reports pauses of the UI thread on stderr, with a stack when one was caught. A 10 ms timer on
 * that thread records each beat; a detached watcher thread sends it SIGPROF once a beat is
 * overdue, and the handler stores the stack of whatever is blocking. The next beat prints the
 * length and that sample, then rearms the watcher. start() must run on the UI thread, whose id it
 * records, and does nothing when TANDREL_STALL_TRACE is unset or empty.
 */
#include "platform/system/StallTrace.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>

namespace {

constexpr qint64 kStallMs = 50;
constexpr qint64 kSampleAfterMs = 60; // the 10 ms beat is 50 ms late
constexpr int kMaxFrames = 48;

std::atomic<qint64> lastBeatMs{0};
std::atomic<bool> sampleTaken{false};
std::atomic<int> frameCount{0};
void *frames[kMaxFrames];
pthread_t uiThread;
std::atomic<qint64> sampledAtMs{0};

qint64 nowMs() // async-signal-safe
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void sampleHere(int)
{
    // backtrace() was called once before, so it does not load anything in the handler.
    sampledAtMs.store(nowMs(), std::memory_order_relaxed);
    // The count is stored last, so a reader that sees it non-zero also sees the frames and their
    // time.
    frameCount.store(backtrace(frames, kMaxFrames), std::memory_order_release);
}

QByteArray readable(const char *symbol)
{
    // "lib.so(_ZN4Name+0x1a) [0x...]": the mangled name between '(' and '+'.
    const char *open = std::strchr(symbol, '(');
    const char *plus = open ? std::strchr(open, '+') : nullptr;
    // A symbol without a name, such as "app(+0x1a)", is returned unchanged.
    if (!open || !plus || plus == open + 1)
        return QByteArray(symbol);
    const QByteArray mangled(open + 1, int(plus - open - 1));
    int status = -1;
    char *name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    QByteArray line = status == 0 && name ? QByteArray(name) : mangled;
    std::free(name);
    return line + "  [" + QByteArray(symbol, int(open - symbol)) + ']';
}

// Only a sample taken during this pause, not one that landed just after the last.
void printSample(qint64 pauseStartMs)
{
    const int count = frameCount.exchange(0, std::memory_order_acquire);
    // With a pause that began at 1000 ms, a sample from 1065 is printed and one from 998 is
    // dropped.
    if (count <= 0 || sampledAtMs.load(std::memory_order_relaxed) <= pauseStartMs)
        return;
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return;
    // The first frames are the handler and the signal trampoline.
    for (int i = 2; i < count; ++i)
        std::fprintf(stderr, "stall-stack: %s\n", readable(symbols[i]).constData());
    std::free(symbols);
}

void watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const qint64 late = nowMs() - lastBeatMs.load(std::memory_order_relaxed);
        // The flag is set only when a beat is late, and limits each pause to one signal until the
        // timer clears it.
        if (late > kSampleAfterMs && !sampleTaken.exchange(true))
            pthread_kill(uiThread, SIGPROF);
    }
}

} // namespace

void StallTrace::start()
{
    if (qEnvironmentVariableIsEmpty("TANDREL_STALL_TRACE"))
        return;
    uiThread = pthread_self();
    void *warm[1];
    backtrace(warm, 1);
    struct sigaction action = {};
    action.sa_handler = &sampleHere;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, nullptr);

    auto *timer = new QTimer(qApp);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [] {
        const qint64 now = nowMs();
        const qint64 gap = now - lastBeatMs.exchange(now, std::memory_order_relaxed);
        if (gap > kStallMs) {
            std::fprintf(stderr, "stall: %lld ms\n", static_cast<long long>(gap));
            printSample(now - gap);
        }
        frameCount.store(0, std::memory_order_relaxed);
        sampleTaken.store(false);
    });
    // Set before the watcher starts: left at 0, its first check would see a huge delay and signal
    // at once.
    lastBeatMs.store(nowMs());
    timer->start();
    std::thread(&watch).detach();
}
