/*
 * Answers UDP questions on the loopback address from a table keyed by the exact bytes of the
 * question. The socket's readyRead signal, delivered by the event loop, runs read(), which counts
 * each datagram whether or not an answer exists for it.
 */
#include "DiscoveryResponder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>

DiscoveryResponder::DiscoveryResponder()
{
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::read);
}

QByteArray DiscoveryResponder::target() const
{
    return "127.0.0.1:" + QByteArray::number(port());
}

QByteArray DiscoveryResponder::reply(const QString &address, const QString &id, const QString &name)
{
    return QJsonDocument(QJsonObject{{"Address", address}, {"Id", id}, {"Name", name}, {"EndpointAddress", QJsonValue()}})
        .toJson(QJsonDocument::Compact);
}

void DiscoveryResponder::read()
{
    // One signal may stand for several datagrams, so the queue is drained before returning.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray question = datagram.data();
        ++m_heard[question];
        const auto answer = m_answers.constFind(question);
        if (answer != m_answers.cend())
            m_socket.writeDatagram(*answer, datagram.senderAddress(), datagram.senderPort());
    }
}
