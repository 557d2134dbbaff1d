#pragma once
#include "platform/http/HttpOptions.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// The outcome of one request: an HTTP answer of any status, or a transport failure
// (status 0 and errorText).
struct HttpResponse
{
    int status = 0; // 0: no HTTP answer
    QByteArray body;
    HttpHeaders headers;
    QString errorText; // transport failure; empty when an HTTP answer came
    bool timedOut = false; // the failure is a time limit running out (ours or the network's)
    // Why no answer came, as far as the user can act on it.
    enum class Cause { None, HostNotFound, Refused, TooLarge, NotSaved, Other };
    Cause cause = Cause::None;

    bool isSuccess() const { return errorText.isEmpty() && status >= 200 && status < 300; }
    QString text() const { return QString::fromUtf8(body); }
    QJsonDocument json(bool *ok = nullptr) const;
    QByteArray header(const QByteArray &name) const; // case-insensitive, first match
};
