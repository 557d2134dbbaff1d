#pragma once
#include "platform/http/HttpOptions.h"

#include <QString>

// How to reach one WebDAV server: its address (folders are paths below it), the Basic
// credentials, headers sent with every request, and the time limits in milliseconds
// (0: no limit).
struct WebdavOptions
{
    QString address;
    QString userName;
    QString password;
    HttpHeaders headers;
    int connectTimeoutMs = 0;
    int sendTimeoutMs = 0;
    int receiveTimeoutMs = 0;

    // Every client of a screen also asks for UTF-8 names.
    static HttpHeaders utf8Headers() { return {{"accept-charset", "utf-8"}}; }
    bool operator==(const WebdavOptions &) const = default;
};
