#pragma once
#include "platform/http/HttpOptions.h"

#include <QObject>
#include <QString>

#include <functional>

class HttpClient;

// Fetches an external subtitle over HTTP with its server's credential and decodes it
// (GBK, UTF-16, UTF-32 as detected, else strict UTF-8).
namespace SubtitleFetch {

enum class Outcome {
    Text,    // decoded text (may still be empty)
    Refused, // the server answered with a status other than 200
    Failed,  // no answer, or bytes that cannot be decoded
};

using Done = std::function<void(Outcome outcome, const QString &text)>;

// headers: the credential the subtitle's server wants.
void fetch(HttpClient &client, const QString &url, const HttpHeaders &headers, const QObject *context, Done done);
bool isRemote(const QString &location);

} // namespace SubtitleFetch
