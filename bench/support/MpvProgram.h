/*
 * Runs mpv as a child process and exchanges one JSON object per line with it over a local socket.
 * The socket is polled until mpv accepts, then commands go out as they are sent. Incoming bytes
 * are cut into lines, and event names reach the onEvent callback. Events arrive only while the
 * caller's event loop runs.
 */
#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <functional>

// The mpv program in idle mode, driven through its JSON IPC socket; with no picture or sound
// unless other options are given.
class MpvProgram
{
public:
    bool start(const QString &socketPath, const QStringList &options = {"--vo=null", "--ao=null"})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("mpv"), QStringList{"--idle=yes", "--no-config", "--no-terminal",
                                                           "--input-ipc-server=" + socketPath}
                                                   + options);
        if (!m_process.waitForStarted(10000))
            return false;
        // mpv creates the socket some time after its process starts, so early attempts fail and
        // each poll tries again, for up to 20 s.
        const bool connected = QTest::qWaitFor([&] {
            if (m_socket.state() != QLocalSocket::ConnectedState)
                m_socket.connectToServer(socketPath);
            return m_socket.waitForConnected(100);
        }, 20000);
        QObject::connect(&m_socket, &QLocalSocket::readyRead, [this] { read(); });
        return connected;
    }

    void stop()
    {
        send({"quit"});
        if (!m_process.waitForFinished(10000)) {
            m_process.kill(); // our own child, by its handle
            m_process.waitForFinished(5000);
        }
    }

    void send(const QStringList &command)
    {
        QJsonObject message{{QStringLiteral("command"), QJsonArray::fromStringList(command)}};
        m_socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        // Pushes the bytes out now, since stop() next blocks on the process without returning to
        // the event loop.
        m_socket.flush();
    }

    std::function<void(const QString &event)> onEvent;

private:
    void read()
    {
        m_buffer += m_socket.readAll();
        qsizetype end;
        // One read may hold several messages or part of one. An unfinished last line stays in
        // m_buffer until its newline arrives; replies to commands carry no "event" key and are
        // dropped.
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QJsonObject message = QJsonDocument::fromJson(m_buffer.left(end)).object();
            m_buffer.remove(0, end + 1);
            if (message.contains(QStringLiteral("event")) && onEvent)
                onEvent(message.value(QStringLiteral("event")).toString());
        }
    }

    QProcess m_process;
    QLocalSocket m_socket;
    QByteArray m_buffer;
};

