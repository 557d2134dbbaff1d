/*
 * Implements the clock with the system time and Qt's single-shot timers, shared as one instance.
 */
#include "tool/Clock.h"

#include <QDateTime>
#include <QTimer>

namespace {

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    void callLater(int ms, QObject *context, std::function<void()> call) override
    {
        // Needs a running event loop in the context's thread.
        QTimer::singleShot(ms, context, std::move(call));
    }
};

} // namespace

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}
