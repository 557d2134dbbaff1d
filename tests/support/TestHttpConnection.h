#pragma once
#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

// One client connection of TestHttpServer, living on the server's thread: parses requests
// (keep-alive, pipelining, Content-Length and chunked bodies) and sends each answer in turn,
// with its delay, byte ranges and pacing.
class TestHttpConnection : public QObject
{
    Q_OBJECT
public:
    TestHttpConnection(QTcpSocket *socket, TestHttpServer *server, QObject *parent);

private:
    enum class Parse { Incomplete, Complete, Bad };

    Parse takeRequest(TestHttpServer::Request &request);
    void processBuffer();
    void startAnswer(const TestHttpServer::Request &request);
    void respond();
    void sendHead(int status, QList<QPair<QByteArray, QByteArray>> headers, qint64 bodyLength);
    bool openFileBody(const TestHttpServer::Request &request,
                      QList<QPair<QByteArray, QByteArray>> &headers, int &status);
    void pump();
    QByteArray readBody(qint64 max);
    void finishAnswer();

    QTcpSocket *m_socket;
    TestHttpServer *m_server;
    QByteArray m_buffer;
    QByteArray m_version;       // of the request being parsed
    bool m_continueSent = false;
    bool m_processing = false;
    bool m_answering = false;   // a request is being answered; later ones wait in m_buffer
    bool m_streaming = false;   // the body is being sent
    bool m_closed = false;
    bool m_closeAfter = false;
    bool m_headOnly = false;
    TestHttpServer::Request m_request;
    TestHttpServer::Answer m_answer;

    QTimer m_delay;
    QTimer m_pace;
    QElapsedTimer m_paceClock;
    QByteArray m_body;
    QFile m_file;
    bool m_fromFile = false;
    qint64 m_bodyOffset = 0;
    qint64 m_remaining = 0;
    qint64 m_sent = 0;
};
