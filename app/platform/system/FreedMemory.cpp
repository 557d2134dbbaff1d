#include "platform/system/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>

#include <atomic>

namespace FreedMemory {

namespace {
// Longer than a viewer looks at a channel while zapping: the next media reuses what the
// last one freed (a fresh 10 MiB probe buffer alone costs tens of milliseconds to fault in).
constexpr int kSettleMs = 10000;

void trimNow()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
} // namespace

bool programEnding()
{
    static std::atomic_bool ending = false;
    static const bool watching = [] {
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { ending = true; });
        return true;
    }();
    Q_UNUSED(watching);
    return ending || QCoreApplication::closingDown();
}

void release()
{
    QThreadPool::globalInstance()->start(&trimNow);
}

void releaseWhenSettled()
{
    static QPointer<QTimer> timer;
    if (!timer) {
        if (!QCoreApplication::instance())
            return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(kSettleMs);
        QObject::connect(timer, &QTimer::timeout, &release);
    }
    timer->start();
}

} // namespace FreedMemory
