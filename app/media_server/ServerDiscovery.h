#pragma once
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QUdpSocket;

// Finds Emby and Jellyfin servers on the local network: each kind is asked by its own
// broadcast ("who is EmbyServer?" / "who is JellyfinServer?") from a socket of its own, so a
// reply tells which kind answered. Asked again every few seconds while running; a server
// keeps its place in the list, found servers that stop answering stay listed until stop().
// Everything is asynchronous (datagrams are read as they arrive).
class ServerDiscovery : public QObject
{
    Q_OBJECT
public:
    struct Server
    {
        QString kind;    // "Emby" or "Jellyfin"
        QString id;
        QString name;
        QString address; // as the server gives it: scheme, host, port
        bool operator==(const Server &) const = default;
    };
    static constexpr quint16 kPort = 7359;
    static constexpr int kRefreshMs = 4000;

    // Where the questions go: the broadcast address on kPort, unless
    // TANDREL_DISCOVERY_TARGET ("host:port") names another (tests answer on 127.0.0.1).
    explicit ServerDiscovery(QObject *parent = nullptr);
    ~ServerDiscovery() override;

    void setTarget(const QHostAddress &host, quint16 port);
    void setRefreshMs(int ms) { m_timer.setInterval(ms); }

    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }
    QList<Server> servers() const { return m_servers; }

    // A reply datagram read as a server of `kind`; nothing for anything else.
    static std::optional<Server> readReply(const QString &kind, const QByteArray &datagram);
    static QByteArray question(const QString &kind);

Q_SIGNALS:
    void serversChanged();

private:
    struct Asker
    {
        QString kind;
        QUdpSocket *socket = nullptr;
    };
    void ask();
    void read(const Asker &asker);
    void found(const Server &server);

    QList<Asker> m_askers;
    QList<Server> m_servers;
    QHostAddress m_host = QHostAddress::Broadcast;
    quint16 m_port = kPort;
    QTimer m_timer;
};
