/*
 * Drives a ServerDiscovery against a responder in the same process, which gives the answer set for
 * each question. The discovery is pointed at the responder by setTarget() or by an environment
 * variable, then started, and its list is polled because replies arrive through the event loop.
 * Parsing is checked apart from the network by handing raw datagrams to readReply().
 */
#include "DiscoveryResponder.h"

#include "media_server/ServerDiscovery.h"

#include <QSignalSpy>
#include <QtTest>

using Server = ServerDiscovery::Server;

// The LAN discovery against a responder on 127.0.0.1 answering as the servers do.
class ServerDiscoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findsEachKindByItsOwnQuestion()
    {
        DiscoveryResponder responder;
        responder.setAnswer("who is JellyfinServer?",
                            DiscoveryResponder::reply("http://127.0.0.1:8096/", "jf1", "Living Room"));
        responder.setAnswer("who is EmbyServer?", DiscoveryResponder::reply("https://127.0.0.1:8920", "em1", "Attic"));
        ServerDiscovery discovery;
        discovery.setTarget(QHostAddress::LocalHost, responder.port());
        discovery.start();
        QTRY_COMPARE(discovery.servers().size(), 2);
        QList<Server> servers = discovery.servers();
        // The two replies may arrive in either order, so the list is sorted by kind before it is
        // compared by index.
        std::sort(servers.begin(), servers.end(), [](const Server &a, const Server &b) { return a.kind < b.kind; });
        QCOMPARE(servers.at(0), (Server{"Emby", "em1", "Attic", "https://127.0.0.1:8920"}));
        QCOMPARE(servers.at(1), (Server{"Jellyfin", "jf1", "Living Room", "http://127.0.0.1:8096"}));
    }

    // Asked again while running; a server answering every round is listed once, and one
    // that appears later joins the list.
    void refreshesWhileRunning()
    {
        DiscoveryResponder responder;
        responder.setAnswer("who is JellyfinServer?", DiscoveryResponder::reply("http://127.0.0.1:8096", "jf1", "A"));
        ServerDiscovery discovery;
        discovery.setTarget(QHostAddress::LocalHost, responder.port());
        discovery.setRefreshMs(50);
        discovery.start();
        QTRY_COMPARE(discovery.servers().size(), 1);
        // Three questions heard mean that repeated replies came from the same server, so a size
        // still at 1 shows that they were merged.
        QTRY_VERIFY(responder.questionsHeard("who is JellyfinServer?") >= 3);
        QCOMPARE(discovery.servers().size(), 1);
        responder.setAnswer("who is EmbyServer?", DiscoveryResponder::reply("http://127.0.0.1:9000", "em2", "B"));
        QTRY_COMPARE(discovery.servers().size(), 2);
        discovery.stop();
        QVERIFY(discovery.servers().isEmpty());
        // Counted after stop(): 200 ms is four refresh periods of 50 ms, so a round still running
        // would raise the count.
        const int heard = responder.questionsHeard("who is JellyfinServer?");
        QTest::qWait(200);
        QCOMPARE(responder.questionsHeard("who is JellyfinServer?"), heard);
    }

    void readsReplies_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("address"); // empty: no server
        QTest::addColumn<QString>("name");
        QTest::newRow("jellyfin") << QByteArray("{\"Address\":\"http://10.0.0.5:8096\",\"Id\":\"x\",\"Name\":\"Den\",\"EndpointAddress\":null}")
                                  << "http://10.0.0.5:8096" << "Den";
        QTest::newRow("no name: the host") << QByteArray("{\"Address\":\"http://10.0.0.5:8096/\",\"Id\":\"x\"}")
                                           << "http://10.0.0.5:8096" << "10.0.0.5";
        QTest::newRow("not json") << QByteArray("who is JellyfinServer?") << "" << "";
        QTest::newRow("no address") << QByteArray("{\"Id\":\"x\",\"Name\":\"Den\"}") << "" << "";
        // Well-formed JSON with an address is not enough: a file URL makes no server.
        QTest::newRow("other scheme") << QByteArray("{\"Address\":\"file:///etc\",\"Name\":\"Den\"}") << "" << "";
    }
    void readsReplies()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, address);
        QFETCH(QString, name);
        const std::optional<Server> server = ServerDiscovery::readReply("Jellyfin", datagram);
        // The empty address column doubles as "no server expected"; the check below keeps an empty
        // optional from being dereferenced.
        QCOMPARE(server.has_value(), !address.isEmpty());
        if (server) {
            QCOMPARE(server->address, address);
            QCOMPARE(server->name, name);
        }
    }

    void targetFromEnvironment()
    {
        DiscoveryResponder responder;
        responder.setAnswer("who is EmbyServer?", DiscoveryResponder::reply("http://127.0.0.1:1", "e", "E"));
        // Set only around the constructor: the test passes only if the target is read there and
        // not in start(). Removing it at once also keeps it from leaking into other tests when a
        // later check fails.
        qputenv("TANDREL_DISCOVERY_TARGET", responder.target());
        ServerDiscovery discovery;
        qunsetenv("TANDREL_DISCOVERY_TARGET");
        discovery.start();
        QTRY_COMPARE(discovery.servers().size(), 1);
    }
};

QTEST_GUILESS_MAIN(ServerDiscoveryTest)
#include "ServerDiscoveryTest.moc"
