// A session logging out, a service manager stopping the program or Ctrl+C in its terminal
// end it as closing its window does: it saves its state and exits normally instead of dying
// with the store's last writes.
#include "ProgramStart.h"

#include <QtTest>

#include <csignal>

class QuitSignalsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAsClosingTheWindowDoes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endsAsClosingTheWindowDoes()
    {
        QFETCH(int, signal);
        QTemporaryDir home;
        QProcess app;
        app.setProcessEnvironment(freshHomeEnvironment(home));
        app.setReadChannel(QProcess::StandardError);
        app.start(QStringLiteral(TANDREL_BINARY));
        QVERIFY(app.waitForStarted());
        const QByteArray err = waitForHome(app);
        QVERIFY2(err.contains("startup: home-drawn"), err.constData());
        ::kill(pid_t(app.processId()), signal);
        if (!app.waitForFinished(30000)) {
            app.kill();
            app.waitForFinished();
            QFAIL("the program did not end");
        }
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "QuitSignalsTest.moc"
