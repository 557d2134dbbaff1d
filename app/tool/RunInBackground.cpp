/*
 * Creates a pool with a single idle-priority thread on first use and returns that pool afterwards.
 */
#include "tool/RunInBackground.h"

#include <QCoreApplication>

QThreadPool *idleThreadPool()
{
    static QThreadPool *pool = [] {
        // The application object owns the pool, so it must exist before the first call.
        auto *idle = new QThreadPool(QCoreApplication::instance());
        idle->setMaxThreadCount(1);
        idle->setThreadPriority(QThread::IdlePriority);
        return idle;
    }();
    return pool;
}
