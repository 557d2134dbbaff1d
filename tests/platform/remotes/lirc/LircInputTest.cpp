// The presses, holds and releases made of lircd's frames, against a socket in the test that
// stands in for lircd.
#include "platform/remotes/lirc/LircInput.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWait = 10000;

// lircd's side: a listening socket that writes to every client.
class StandInLircd
{
public:
    explicit StandInLircd(const QString &path)
        : m_path(path)
    {
    }
    bool listen()
    {
        QLocalServer::removeServer(m_path);
        m_server = std::make_unique<QLocalServer>();
        QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
            while (QLocalSocket *client = m_server->nextPendingConnection())
                m_clients.append(client);
        });
        return m_server->listen(m_path);
    }
    bool hasClient() const { return !m_clients.isEmpty(); }
    void write(const QByteArray &bytes)
    {
        for (QLocalSocket *client : std::as_const(m_clients)) {
            client->write(bytes);
            client->flush();
        }
    }
    // "01 KEY_UP" → the line lircd writes for it.
    void frames(const QStringList &lines)
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += line.startsWith("BEGIN") ? line.toLatin1() + '\n'
                                              : "000000000000" + QByteArray("00ab ") + line.toLatin1() + " tv-remote\n";
        write(bytes);
    }
    void stop()
    {
        for (QLocalSocket *client : std::as_const(m_clients))
            client->abort();
        m_clients.clear();
        m_server.reset(); // deleting it closes the listening socket and removes its file
    }

private:
    QString m_path;
    std::unique_ptr<QLocalServer> m_server;
    QList<QLocalSocket *> m_clients; // children of the server
};

// "+KEY_UP" for a press, "-KEY_UP" for a release, in order.
QStringList *recordTo(QStringList *events, LircInput *input)
{
    QObject::connect(input, &RemoteButtonSource::buttonPressed, input,
                     [events](const QByteArray &name) { events->append('+' + QString::fromLatin1(name)); });
    QObject::connect(input, &RemoteButtonSource::buttonReleased, input,
                     [events](const QByteArray &name) { events->append('-' + QString::fromLatin1(name)); });
    return events;
}

// A stand-in lircd and an input of ours reading it, the input's presses in `events`.
struct Connection
{
    explicit Connection(const QString &path)
        : lircd(path)
    {
    }
    StandInLircd lircd;
    QStringList events;
    std::unique_ptr<LircInput> input;
};

QStringList g_messages;
void keepMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        g_messages << message;
}

} // namespace

class LircInputTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString socketPath() const { return m_dir.filePath(QStringLiteral("lircd")); }
    // lircd listening first, then the input with this release gap, connected to it.
    void connectInput(Connection *c, int releaseGapMs) const
    {
        QVERIFY(c->lircd.listen());
        c->input = std::make_unique<LircInput>(socketPath(), releaseGapMs);
        recordTo(&c->events, c->input.get());
        QTRY_VERIFY_WITH_TIMEOUT(c->input->isConnected() && c->lircd.hasClient(), kWait);
    }

private Q_SLOTS:
    // Steps are lircd's lines ("<repeat> <button>"); lines in a row arrive together, "pause"
    // is a silence longer than the release gap.
    void framesMakePresses_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a tap") << QStringList{"00 KEY_OK"} << QStringList{"+KEY_OK", "-KEY_OK"};
        QTest::newRow("a hold counted in hex")
            << QStringList{"00 KEY_UP", "01 KEY_UP", "09 KEY_UP", "0a KEY_UP", "0f KEY_UP", "10 KEY_UP"}
            << QStringList{"+KEY_UP", "-KEY_UP"};
        QTest::newRow("two taps") << QStringList{"00 KEY_OK", "00 KEY_OK"} << QStringList{"+KEY_OK", "-KEY_OK", "+KEY_OK", "-KEY_OK"};
        QTest::newRow("a new button ends the press")
            << QStringList{"00 KEY_UP", "01 KEY_UP", "00 KEY_DOWN"} << QStringList{"+KEY_UP", "-KEY_UP", "+KEY_DOWN", "-KEY_DOWN"};
        QTest::newRow("another button's repeat ends the press")
            << QStringList{"00 KEY_UP", "03 KEY_DOWN"} << QStringList{"+KEY_UP", "-KEY_UP", "+KEY_DOWN", "-KEY_DOWN"};
        QTest::newRow("the first frame missed") << QStringList{"04 KEY_LEFT"} << QStringList{"+KEY_LEFT", "-KEY_LEFT"};
        QTest::newRow("a reply block between frames")
            << QStringList{"00 KEY_UP", "BEGIN\nSIGHUP\nEND", "01 KEY_UP"} << QStringList{"+KEY_UP", "-KEY_UP"};
        QTest::newRow("an arrow's late repeats step on")
            << QStringList{"00 KEY_DOWN", "pause", "01 KEY_DOWN", "02 KEY_DOWN"}
            << QStringList{"+KEY_DOWN", "-KEY_DOWN", "+KEY_DOWN", "-KEY_DOWN"};
        QTest::newRow("OK's late repeats act no more")
            << QStringList{"00 KEY_OK", "pause", "01 KEY_OK", "02 KEY_OK", "pause", "03 KEY_OK"}
            << QStringList{"+KEY_OK", "-KEY_OK"};
        QTest::newRow("a new press after late repeats")
            << QStringList{"00 KEY_OK", "pause", "01 KEY_OK", "pause", "00 KEY_OK"}
            << QStringList{"+KEY_OK", "-KEY_OK", "+KEY_OK", "-KEY_OK"};
    }
    void framesMakePresses()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        constexpr int gap = 150;
        Connection c(socketPath());
        connectInput(&c, gap);
        if (QTest::currentTestFailed())
            return;

        QStringList together;
        for (const QString &step : steps) {
            if (step != "pause") {
                together << step;
                continue;
            }
            c.lircd.frames(together);
            together.clear();
            QTest::qWait(gap * 3);
        }
        c.lircd.frames(together);
        QTRY_COMPARE_WITH_TIMEOUT(c.events, expected, kWait);
        QTest::qWait(gap * 3);
        QCOMPARE(c.events, expected); // and nothing after
    }

    // Frames a little apart keep one press; it ends once they stop, not before the gap.
    void holdLastsUntilTheFramesStop()
    {
        constexpr int gap = 600;
        Connection c(socketPath());
        connectInput(&c, gap);
        if (QTest::currentTestFailed())
            return;

        c.lircd.frames({"00 KEY_OK"});
        QTRY_COMPARE_WITH_TIMEOUT(c.events, QStringList{"+KEY_OK"}, kWait);
        QElapsedTimer sinceLast;
        for (const char *repeat : {"01", "02", "03", "04"}) {
            QTest::qWait(gap / 4);
            c.lircd.frames({QString::fromLatin1(repeat) + " KEY_OK"});
            sinceLast.start();
        }
        QTRY_COMPARE_WITH_TIMEOUT(c.events, (QStringList{"+KEY_OK", "-KEY_OK"}), kWait);
        QVERIFY2(sinceLast.elapsed() >= gap * 9 / 10, qPrintable(QString::number(sinceLast.elapsed())));
    }

    // No lircd: nothing said above debug, nothing pressed; it connects once lircd appears.
    void quietUntilLircdAppears()
    {
        g_messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        QStringList events;
        LircInput input(socketPath(), LircInput::defaultReleaseGapMs);
        recordTo(&events, &input);
        QTest::qWait(LircInput::retryMs + 500); // the first try and one retry
        QVERIFY(!input.isConnected());

        StandInLircd lircd(socketPath());
        QVERIFY(lircd.listen());
        QTRY_VERIFY_WITH_TIMEOUT(input.isConnected() && lircd.hasClient(), kWait);
        lircd.frames({"00 KEY_MENU"});
        QTRY_COMPARE_WITH_TIMEOUT(events, (QStringList{"+KEY_MENU", "-KEY_MENU"}), kWait);
        QCOMPARE(g_messages, QStringList());
    }

    // lircd restarted mid-hold: the hold ends at once, the new daemon is read.
    void readsLircdAgainAfterARestart()
    {
        Connection c(socketPath());
        connectInput(&c, 60 * 1000); // only the lost connection can end the hold
        if (QTest::currentTestFailed())
            return;
        c.lircd.frames({"00 KEY_OK", "01 KEY_OK"});
        QTRY_COMPARE_WITH_TIMEOUT(c.events, QStringList{"+KEY_OK"}, kWait);

        c.lircd.stop();
        QTRY_COMPARE_WITH_TIMEOUT(c.events, (QStringList{"+KEY_OK", "-KEY_OK"}), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!c.input->isConnected(), kWait);
        QVERIFY(c.lircd.listen());
        QTRY_VERIFY_WITH_TIMEOUT(c.input->isConnected() && c.lircd.hasClient(), kWait);
        c.lircd.frames({"00 KEY_DOWN"});
        QTRY_COMPARE_WITH_TIMEOUT(c.events, (QStringList{"+KEY_OK", "-KEY_OK", "+KEY_DOWN"}), kWait);
    }
};

QTEST_GUILESS_MAIN(LircInputTest)
#include "LircInputTest.moc"
