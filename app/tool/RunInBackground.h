#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

// Runs work on a thread pool (the global one unless told) and hands its result to done on
// context's thread. When context is destroyed first, done never runs (the work itself still
// finishes).
template <typename Work, typename Done>
void runInBackground(QObject *context, Work work, Done done, QThreadPool *pool = QThreadPool::globalInstance())
{
    using Result = std::invoke_result_t<Work>;
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)]() mutable {
        watcher->deleteLater();
        done(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(pool, std::move(work)));
}

// One thread that runs only when no other thread of the system wants the processor: for
// work nobody waits on, which must not slow the picture being drawn (two cores, software
// rendering) or the viewer's keys.
QThreadPool *idleThreadPool();
