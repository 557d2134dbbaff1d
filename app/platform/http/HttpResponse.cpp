/*
 * Interprets a received response on demand, parsing the body as JSON at each call and scanning the
 * headers in order.
 */
#include "platform/http/HttpResponse.h"

#include <QJsonParseError>

QJsonDocument HttpResponse::json(bool *ok) const
{
    QJsonParseError error;
    // Malformed input gives a null document, and ok tells the caller why.
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (ok)
        *ok = error.error == QJsonParseError::NoError;
    return document;
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}
