#include "platform/system/FreedMemory.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Records the thread its last copy dies on.
struct Tracked
{
    std::shared_ptr<std::atomic<Qt::HANDLE>> diedOn;
    ~Tracked()
    {
        if (diedOn && diedOn.use_count() == 2) // the test's own reference and this last copy
            diedOn->store(QThread::currentThreadId());
    }
};
} // namespace

class FreedMemoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A large value handed over is freed on a worker, never on the thread that let it go.
    void disposedValueDiesOnAWorker()
    {
        auto diedOn = std::make_shared<std::atomic<Qt::HANDLE>>(nullptr);
        FreedMemory::dispose(Tracked{diedOn});
        QTRY_VERIFY(diedOn->load() != nullptr);
        QVERIFY(diedOn->load() != QThread::currentThreadId());
        QVERIFY(!FreedMemory::programEnding());
    }
};

QTEST_GUILESS_MAIN(FreedMemoryTest)
#include "FreedMemoryTest.moc"
