/*
 * Measures pauses of the UI event loop and records what two threads were doing meanwhile. A timer
 * on the UI thread stores the time of each beat, and a detached thread compares that time with the
 * clock. When the beat is late, it picks a sample slot and sends SIGPROF to the registered
 * threads, whose handler writes their own stack into that slot. Once the loop runs again, the late
 * timer call prints the samples and clears them for the next pause. Everything passes through
 * globals, since a signal handler gets no context of its own.
 */
#include "platform/system/StallTrace.h"

#include <QCoreApplication>
#include <QQuickWindow>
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
constexpr qint64 kFirstSampleMs = 60; // the 10 ms beat is 50 ms late
constexpr qint64 kSampleEveryMs = 40;
constexpr int kSamples = 4;
constexpr int kMaxFrames = 48;

enum Watched { Ui, Render, WatchedCount };
constexpr const char *kWatchedNames[WatchedCount] = {"ui", "render"};

struct Sample
{
    // Zero means empty. It is stored last with release order, so a reader that sees a count also
    // sees the frames and the time.
    std::atomic<int> frameCount{0};
    std::atomic<qint64> atMs{0};
    void *frames[kMaxFrames];
};

struct WatchedThread
{
    // Written before known is set; readers must check known first.
    pthread_t id{};
    std::atomic<bool> known{false};
    std::atomic<int> slot{0}; // which sample the next signal fills
    Sample samples[kSamples];
};

WatchedThread watched[WatchedCount];
std::atomic<qint64> lastBeatMs{0};
std::atomic<int> samplesAsked{0};

qint64 nowMs() // async-signal-safe
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void sampleHere(int)
{
    // backtrace() was called once before, so it does not load anything in the handler.
    const pthread_t self = pthread_self();
    // Compares ids to find the entry of the interrupted thread; signals landing on other threads
    // record nothing.
    for (WatchedThread &thread : watched) {
        if (!thread.known.load(std::memory_order_acquire) || !pthread_equal(thread.id, self))
            continue;
        Sample &sample = thread.samples[thread.slot.load(std::memory_order_relaxed)];
        sample.atMs.store(nowMs(), std::memory_order_relaxed);
        sample.frameCount.store(backtrace(sample.frames, kMaxFrames), std::memory_order_release);
    }
}

void watchThisThread(Watched which)
{
    watched[which].id = pthread_self();
    watched[which].known.store(true, std::memory_order_release);
}

QByteArray readable(const char *symbol)
{
    // "lib.so(_ZN4Name+0x1a) [0x...]": the mangled name between '(' and '+'.
    const char *open = std::strchr(symbol, '(');
    const char *plus = open ? std::strchr(open, '+') : nullptr;
    // Without a name, as in "lib.so(+0x1a)", the line stays as it is. Otherwise
    // "lib.so(_Z3foov+0x1a)" becomes "foo()  [lib.so]".
    if (!open || !plus || plus == open + 1)
        return QByteArray(symbol);
    const QByteArray mangled(open + 1, int(plus - open - 1));
    int status = -1;
    // Allocates with malloc, hence std::free. Plain C names fail to demangle and are printed
    // unchanged.
    char *name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    QByteArray line = status == 0 && name ? QByteArray(name) : mangled;
    std::free(name);
    return line + "  [" + QByteArray(symbol, int(open - symbol)) + ']';
}

// Only samples taken during this pause, not ones that landed just after the last.
void printSamples(qint64 pauseStartMs)
{
    // Sample number first, then thread, so the output follows the course of the pause.
    for (int k = 0; k < kSamples; ++k) {
        for (int w = 0; w < WatchedCount; ++w) {
            Sample &sample = watched[w].samples[k];
            const int count = sample.frameCount.exchange(0, std::memory_order_acquire);
            const qint64 at = sample.atMs.load(std::memory_order_relaxed);
            if (count <= 0 || at <= pauseStartMs)
                continue;
            char **symbols = backtrace_symbols(sample.frames, count);
            if (!symbols)
                continue;
            std::fprintf(stderr, "stall-sample: %s %lld ms\n", kWatchedNames[w], static_cast<long long>(at - pauseStartMs));
            // The first frames are the handler and the signal trampoline.
            for (int i = 2; i < count; ++i)
                std::fprintf(stderr, "stall-stack: %s\n", readable(symbols[i]).constData());
            // One block holds the array and its strings, so a single free releases both.
            std::free(symbols);
        }
    }
}

void watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const qint64 late = nowMs() - lastBeatMs.load(std::memory_order_relaxed);
        const int asked = samplesAsked.load();
        // The limits are 60, 100, 140 and 180 ms for samples 0 to 3; after that nothing is asked
        // until the timer resets the counter.
        if (asked >= kSamples || late <= kFirstSampleMs + asked * kSampleEveryMs)
            continue;
        samplesAsked.store(asked + 1);
        for (WatchedThread &thread : watched) {
            if (!thread.known.load(std::memory_order_acquire))
                continue;
            thread.slot.store(asked, std::memory_order_relaxed);
            // Aimed at one thread, because backtrace() in the handler sees only the stack it runs
            // on.
            pthread_kill(thread.id, SIGPROF);
        }
    }
}

} // namespace

void StallTrace::start(QQuickWindow *window)
{
    if (qEnvironmentVariableIsEmpty("TANDREL_STALL_TRACE"))
        return;
    watchThisThread(Ui);
    // The render thread announces itself from its own stack.
    QObject::connect(window, &QQuickWindow::sceneGraphInitialized, window, [] { watchThisThread(Render); },
                     Qt::DirectConnection);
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
        // With beats at 1000 and 1130 the gap is 130 ms and the pause starts at 1000, so a sample
        // taken at 1061 is printed as 61 ms.
        const qint64 gap = now - lastBeatMs.exchange(now, std::memory_order_relaxed);
        if (gap > kStallMs) {
            std::fprintf(stderr, "stall: %lld ms\n", static_cast<long long>(gap));
            printSamples(now - gap);
        }
        for (WatchedThread &thread : watched) {
            for (Sample &sample : thread.samples)
                sample.frameCount.store(0, std::memory_order_relaxed);
        }
        samplesAsked.store(0);
    });
    // Needed before the timer and the watcher start: measured from 0, the first beat would look
    // like a huge stall.
    lastBeatMs.store(nowMs());
    timer->start();
    std::thread(&watch).detach();
}
