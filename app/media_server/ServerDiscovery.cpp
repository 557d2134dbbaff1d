/*
 * Finds servers by sending a UDP question on a repeating timer and gathering the JSON replies.
 * start() opens a socket for each kind and asks at once; read() empties a socket, readReply()
 * turns a datagram into a server or nothing, and found() merges it into the list and signals only
 * real changes. The kind comes from the socket a reply reached, not from its text. stop() closes
 * the sockets and empties the list, after which start() may be called again.
 */
#include "media_server/ServerDiscovery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QUrl>

Q_LOGGING_CATEGORY(lcDiscovery, "tandrel.http.discovery")

namespace {

const QStringList kKinds{QStringLiteral("Jellyfin"), QStringLiteral("Emby")};

// The limited broadcast leaves by the default route only; each network's own broadcast
// address reaches a server on a second network too.
QList<QHostAddress> broadcastAddresses()
{
    QList<QHostAddress> addresses{QHostAddress::Broadcast};
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!(interface.flags() & QNetworkInterface::IsUp) || !(interface.flags() & QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress broadcast = entry.broadcast();
            // An entry without a broadcast address, such as an IPv6 one, is passed over. Two
            // interfaces on one network share a broadcast address, which is asked only once.
            if (!broadcast.isNull() && !addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    return addresses;
}

} // namespace

ServerDiscovery::ServerDiscovery(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &ServerDiscovery::ask);
    const QString target = qEnvironmentVariable("TANDREL_DISCOVERY_TARGET");
    const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
    // Without a colon, or with nothing before it, the default target stays. The host must be a
    // numeric address, since QHostAddress looks up no names, and a port that is not a number reads
    // as 0 and is refused.
    if (colon > 0) {
        const QHostAddress host(target.left(colon));
        const int port = target.mid(colon + 1).toInt();
        if (!host.isNull() && port > 0 && port < 65536)
            setTarget(host, quint16(port));
    }
}

ServerDiscovery::~ServerDiscovery() = default;

void ServerDiscovery::setTarget(const QHostAddress &host, quint16 port)
{
    m_host = host;
    m_port = port;
}

QByteArray ServerDiscovery::question(const QString &kind)
{
    return QStringLiteral("who is %1Server?").arg(kind).toUtf8();
}

std::optional<ServerDiscovery::Server> ServerDiscovery::readReply(const QString &kind, const QByteArray &datagram)
{
    const QJsonDocument document = QJsonDocument::fromJson(datagram);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject reply = document.object();
    const QString address = reply.value(QLatin1String("Address")).toString();
    const QUrl url(address);
    // Any device can reply on this port, so only an http or https address with a host is taken. A
    // missing id or name does not reject the reply.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    // One closing slash is dropped, so the same server given with and without it compares equal.
    Server server{kind, reply.value(QLatin1String("Id")).toString(), reply.value(QLatin1String("Name")).toString(),
                  address.endsWith(QLatin1Char('/')) ? address.chopped(1) : address};
    if (server.name.isEmpty())
        server.name = url.host();
    return server;
}

void ServerDiscovery::start()
{
    // A second start() keeps the open sockets and only asks again and restarts the timer.
    if (m_askers.isEmpty()) {
        for (const QString &kind : kKinds) {
            Asker asker{kind, new QUdpSocket(this)};
            // Replies come back to the port the question left from.
            if (!asker.socket->bind(QHostAddress::AnyIPv4, 0)) {
                qCWarning(lcDiscovery) << "no socket for" << kind << "discovery:" << asker.socket->errorString();
                // A kind whose socket cannot be bound is left out, and the other kind is still
                // asked.
                delete asker.socket;
                continue;
            }
            connect(asker.socket, &QUdpSocket::readyRead, this, [this, asker] { read(asker); });
            m_askers.append(asker);
        }
    }
    // The timer first fires after a whole interval, so the first question is sent here.
    ask();
    m_timer.start();
}

void ServerDiscovery::stop()
{
    m_timer.stop();
    // Deleting a socket also ends its readyRead connection, so no late reply can fill the list
    // after it is cleared.
    for (const Asker &asker : std::as_const(m_askers))
        delete asker.socket;
    m_askers.clear();
    if (!m_servers.isEmpty()) {
        m_servers.clear();
        emit serversChanged();
    }
}

void ServerDiscovery::ask()
{
    // Worked out anew each round, so a network that came up after start() is reached by the next
    // question. A target that was set is asked alone.
    const QList<QHostAddress> targets = m_host == QHostAddress(QHostAddress::Broadcast) ? broadcastAddresses()
                                                                                       : QList<QHostAddress>{m_host};
    for (const Asker &asker : std::as_const(m_askers)) {
        for (const QHostAddress &target : targets) {
            if (asker.socket->writeDatagram(question(asker.kind), target, m_port) < 0)
                qCDebug(lcDiscovery) << asker.kind << "discovery not sent to" << target << asker.socket->errorString();
        }
    }
}

void ServerDiscovery::read(const Asker &asker)
{
    // Several servers may have replied before this runs, and one readyRead can stand for them all,
    // so the socket is read until it is empty. The limit of 65536 bytes is above the largest UDP
    // datagram, so no reply is cut short.
    while (asker.socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = asker.socket->receiveDatagram(64 * 1024);
        if (const std::optional<Server> server = readReply(asker.kind, datagram.data()))
            found(*server);
    }
}

void ServerDiscovery::found(const Server &server)
{
    for (Server &known : m_servers) {
        // With an id, a server is the same when id and kind agree, even at a new address. Without
        // one, only the address can tell.
        const bool same = !server.id.isEmpty() ? known.id == server.id && known.kind == server.kind
                                               : known.address == server.address;
        if (!same)
            continue;
        // A running server answers every round; an unchanged reply ends here without a signal.
        if (known == server)
            return;
        // Written through the reference, so the entry keeps its place in the list.
        known = server; // renamed or moved
        emit serversChanged();
        return;
    }
    qCDebug(lcDiscovery) << "found" << server.kind << "server at" << server.address;
    m_servers.append(server);
    emit serversChanged();
}
