// The program writes debug lines only when asked for: by --verbose, or by the Qt logging
// rules of the environment.
#include "ProgramStart.h"

#include <QtTest>

class LoggingDefaultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void debugLinesOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("rules"); // QT_LOGGING_RULES; empty: not set
        QTest::addColumn<bool>("debugShown");
        QTest::newRow("nothing asked") << QStringList{} << QString() << false;
        QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << true;
        QTest::newRow("logging rules") << QStringList{} << QStringLiteral("tandrel.nav.debug=true") << true;
        QTest::newRow("rules outrank --verbose") << QStringList{"--verbose"} << QStringLiteral("tandrel.*.debug=false")
                                                 << false;
    }
    void debugLinesOnlyWhenAsked()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, rules);
        QFETCH(bool, debugShown);
        QTemporaryDir home;
        QProcessEnvironment env = freshHomeEnvironment(home);
        if (!rules.isEmpty())
            env.insert("QT_LOGGING_RULES", rules);

        QProcess app;
        app.setProcessEnvironment(env);
        app.setReadChannel(QProcess::StandardError);
        app.start(QStringLiteral(TANDREL_BINARY), args);
        QVERIFY(app.waitForStarted());
        QByteArray err = waitForHome(app);
        app.kill();
        app.waitForFinished();
        err += app.readAllStandardError();
        QVERIFY2(err.contains("startup: home-drawn"), err.constData());
        // The home screen was pushed on the navigation stack before it was drawn.
        QCOMPARE(err.contains("tandrel.nav: push"), debugShown);
    }
};

QTEST_GUILESS_MAIN(LoggingDefaultsTest)
#include "LoggingDefaultsTest.moc"
