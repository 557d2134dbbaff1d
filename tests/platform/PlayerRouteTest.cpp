// A player route waits while the engine library loads on a worker. Only the newest open
// runs, and only while the screen it was opened from is still the one shown. Each case runs
// in a process of its own: the library loads once per process.
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"

#include <QProcess>
#include <QThreadPool>
#include <QtTest>

namespace {

class StubScreen : public Screen
{
public:
    StubScreen(const ScreenContext &context, const QString &name) : Screen(context, QStringLiteral("none.qml"))
    {
        setObjectName(name);
    }
};

// Lets the load finish and whatever waited for it run.
void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Plays one case and prints what it leaves: the stack's screens, or the waiting calls run.
int playCase(const QString &name)
{
    if (name == QLatin1String("factory: a call right after the load")) {
        QObject receiver;
        QStringList ran;
        MediaEngineFactory::whenLoaded(&receiver, [&] { ran << "first"; });
        QThreadPool::globalInstance()->waitForDone(); // loaded; the waiting call not run yet
        MediaEngineFactory::whenLoaded(&receiver, [&] { ran << "second"; });
        settle();
        std::printf("result: %s\n", qPrintable(ran.join(QLatin1Char(','))));
        return 0;
    }
    ScreenRegistry::registerFactory(QStringLiteral("Player"), [](const ScreenContext &c, const QVariant &args) {
        return new StubScreen(c, QStringLiteral("player ") + args.toString());
    });
    ScreenRegistry::markPlaysMedia(QStringLiteral("Player"));
    Navigator nav;
    ScreenContext context = testContext(Preferences(), &nav);
    context.whenEngineLoaded = &MediaEngineFactory::whenLoaded;
    nav.push(new StubScreen(context, QStringLiteral("root")));
    nav.push(new StubScreen(context, QStringLiteral("opener")));
    const auto play = [&](const char *which) { context.open({QStringLiteral("Player"), QString::fromLatin1(which)}); };

    play("one");
    if (name == QLatin1String("back while loading")) {
        nav.pop();
    } else if (name == QLatin1String("moved on while loading")) {
        nav.push(new StubScreen(context, QStringLiteral("other")));
    } else if (name == QLatin1String("a second open while loading")) {
        play("two");
    } else if (name == QLatin1String("a second open right after the load")) {
        QThreadPool::globalInstance()->waitForDone();
        play("two");
    }
    settle();
    QStringList stack;
    for (int i = 0; i < nav.depth(); ++i)
        stack << nav.at(i)->objectName();
    std::printf("result: %s\n", qPrintable(stack.join(QLatin1Char(','))));
    return 0;
}

} // namespace

class PlayerRouteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheNewestOpenRunsWhereItWasAsked_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("opener still shown") << "root,opener,player one";
        QTest::newRow("back while loading") << "root";
        QTest::newRow("moved on while loading") << "root,opener,other";
        QTest::newRow("a second open while loading") << "root,opener,player two";
        QTest::newRow("a second open right after the load") << "root,opener,player two";
        QTest::newRow("factory: a call right after the load") << "second";
    }
    void onlyTheNewestOpenRunsWhereItWasAsked()
    {
        QFETCH(QString, expected);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--route-case"), QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray out = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        const qsizetype at = out.indexOf("result: ");
        QVERIFY2(at >= 0, out.constData());
        QCOMPARE(QString::fromUtf8(out.mid(at + 8).trimmed()), expected);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--route-case") == 0) {
        QCoreApplication app(argc, argv);
        return playCase(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    PlayerRouteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PlayerRouteTest.moc"
