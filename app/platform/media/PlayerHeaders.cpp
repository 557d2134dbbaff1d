/*
 * Builds the header lists that go with an open; both start from the same fixed User-Agent, which a
 * stream's own list may override.
 */
#include "platform/media/PlayerHeaders.h"

#include <algorithm>

namespace PlayerHeaders {

QString userAgent()
{
    return QStringLiteral(
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_4) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/13.1.1 Safari/605.1.15");
}

MediaHeaders forStream(const MediaHeaders &own)
{
    // HTTP header names ignore case, so a "user-agent" entry also keeps the fixed one out.
    const auto isUserAgent = [](const QPair<QString, QString> &header) {
        return header.first.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0;
    };
    MediaHeaders headers;
    if (std::none_of(own.cbegin(), own.cend(), isUserAgent))
        headers.append({QStringLiteral("User-Agent"), userAgent()});
    headers.append(own);
    return headers;
}

MediaHeaders withCredential(const QString &credential)
{
    // The credential is appended unchanged; no Base64 encoding happens here.
    return {{QStringLiteral("User-Agent"), userAgent()}, {QStringLiteral("Authorization"), QStringLiteral("Basic ") + credential}};
}

} // namespace PlayerHeaders
