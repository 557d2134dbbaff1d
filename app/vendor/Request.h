#pragma once
#include "platform/http/HttpClient.h"
#include "tool/Preferences.h"

#include <QJsonObject>

#include <functional>
#include <optional>

// Calls to the vendor service: a multipart form POST below its base address, signed with the
// user identifier and the time. Every failure (no answer, time limit, non-2xx, not JSON)
// gives nothing, and nothing is shown.
class Request
{
public:
    using Answer = std::function<void(const std::optional<QJsonObject> &answer)>;

    // The fields the call adds after the caller's: "uid", "timestamp" (whole seconds) and
    // "sign" (the protected prefix + uid + timestamp).
    static HttpClient::Fields signedFields(const Preferences &prefs, HttpClient::Fields fields, qint64 nowMs);

    static void postWithSession(const QString &baseUrl, const Preferences &prefs, const QString &path,
                                const HttpClient::Fields &fields, qint64 nowMs, const QObject *context, Answer done);
};
