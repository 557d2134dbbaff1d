// The engine library and its codec chain are loaded on a worker, only when asked for: a
// program that never plays never maps them, and a player waiting for them opens once.
#include "platform/media/MediaEngineFactory.h"

#include <QFile>
#include <QtTest>

namespace {

bool engineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libmpv.so");
}

} // namespace

class MediaEngineLoadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsOnlyWhenAskedAndRunsTheLatestWaiter()
    {
        QVERIFY(!engineMapped());
        QObject receiver;
        QStringList ran;
        MediaEngineFactory::whenLoaded(&receiver, [&] { ran << "first"; });
        MediaEngineFactory::whenLoaded(&receiver, [&] { ran << "second"; });
        MediaEngineFactory::whenLoaded(&receiver, {}); // a screen or a press only starting the load
        QVERIFY(ran.isEmpty()); // never on the caller's stack while it loads
        QTRY_COMPARE_WITH_TIMEOUT(ran, QStringList{"second"}, 20000);
        QVERIFY(engineMapped());

        MediaEngineFactory::whenLoaded(&receiver, [&] { ran << "loaded"; });
        QCOMPARE(ran, (QStringList{"second", "loaded"})); // at once now
    }
};

QTEST_GUILESS_MAIN(MediaEngineLoadTest)
#include "MediaEngineLoadTest.moc"
