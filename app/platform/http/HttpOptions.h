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
    int connectTimeoutMs = 0; // until the response headers arrive; 0: no limit
    int sendTimeoutMs = 0;    // longest stall while uploading; 0: no limit
    int receiveTimeoutMs = 0; // longest time without any data; 0: no limit
};
