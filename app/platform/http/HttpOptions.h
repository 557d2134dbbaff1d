#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Settings of one HttpClient; changes apply to the requests started afterwards.
struct HttpOptions
{
    QUrl baseUrl;          // relative request paths are joined to it
    HttpHeaders headers;   // sent with every request
    QByteArray contentType; // Content-Type where the body kind does not fix it
    // Each 0: no limit. A call that runs into one fails with HttpResponse::timedOut.
    int connectTimeoutMs = 0; // until the connection is made and the request is on its way
    int sendTimeoutMs = 0;    // longest stall while uploading
    int receiveTimeoutMs = 0; // longest silence: until the first byte, then between any two
    int answerTimeoutMs = 0;  // the whole call, from its start to the answer's last byte
    qint64 maxBodyBytes = 0;  // 0: no limit; a longer body (kept in memory) fails with Cause::TooLarge
};
