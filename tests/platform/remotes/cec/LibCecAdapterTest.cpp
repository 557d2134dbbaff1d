#include "platform/remotes/cec/CecLink.h"
#include "platform/remotes/cec/LibCecAdapter.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages << message;
}

// What the process writes on its standard output and error while `run` runs.
QByteArray writtenDuring(const std::function<void()> &run)
{
    QTemporaryFile file;
    if (!file.open())
        return "no temporary file";
    std::fflush(stdout);
    std::fflush(stderr);
    const int out = dup(STDOUT_FILENO);
    const int err = dup(STDERR_FILENO);
    dup2(file.handle(), STDOUT_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    run();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    file.seek(0);
    return file.readAll();
}

} // namespace

// The real libcec, on a machine with no CEC adapter (as every test machine is): it is found
// and loaded, finds nothing, and says nothing.
class LibCecAdapterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_messages.clear();
        qInstallMessageHandler(recordMessage);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void noAdapterIsSilent_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<bool>("loads");
        QTest::newRow("libcec") << QByteArray(LibCecAdapter::libraryName) << true;
        QTest::newRow("library missing") << QByteArray("libcec.so.0-not-installed") << false;
    }
    void noAdapterIsSilent()
    {
        QFETCH(QByteArray, library);
        QFETCH(bool, loads);
        bool opened = true;
        bool loaded = !loads;
        bool told = true;
        const QByteArray written = writtenDuring([&] {
            LibCecAdapter adapter;
            adapter.setLibraryName(library.constData());
            opened = adapter.open({}) || adapter.open({}); // and looked for again
            loaded = adapter.libraryLoaded();
            told = adapter.makeActiveSource() || adapter.putTvInStandby();
            adapter.close();
        });
        QVERIFY(!opened);
        QCOMPARE(loaded, loads);
        QVERIFY(!told);
        QCOMPARE(written, QByteArray());
        QCOMPARE(g_messages, QStringList());
    }

    // As the program runs it: on the link's thread, looking again, closed at the end.
    void linkWithoutAdapter()
    {
        const QByteArray written = writtenDuring([] {
            CecLink link(std::make_unique<LibCecAdapter>());
            link.setLookAgainMs(10);
            QSignalSpy opened(&link, &CecLink::opened);
            link.start();
            link.makeActiveSource();
            QTest::qWait(100);
            link.stop(true);
            QCOMPARE(opened.count(), 0);
        });
        QCOMPARE(written, QByteArray());
        QCOMPARE(g_messages, QStringList());
    }
};

QTEST_GUILESS_MAIN(LibCecAdapterTest)
#include "LibCecAdapterTest.moc"
