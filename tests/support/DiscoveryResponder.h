#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUdpSocket>

// Answers the media servers' LAN discovery on 127.0.0.1, on a free port: each question it
// has an answer for ("who is JellyfinServer?") gets that answer, sent back to the asker's
// port as the servers do; other datagrams go unanswered. Counts the questions it heard.
class DiscoveryResponder : public QObject
{
    Q_OBJECT
public:
    DiscoveryResponder();

    quint16 port() const { return m_socket.localPort(); }
    // "127.0.0.1:<port>", as TANDREL_DISCOVERY_TARGET takes it.
    QByteArray target() const;

    void setAnswer(const QByteArray &question, const QByteArray &answer) { m_answers.insert(question, answer); }
    // A server's reply in the servers' shape.
    static QByteArray reply(const QString &address, const QString &id, const QString &name);
    int questionsHeard(const QByteArray &question) const { return m_heard.value(question); }

private:
    void read();

    QUdpSocket m_socket;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QByteArray, int> m_heard;
};
