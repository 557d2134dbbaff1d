#include "platform/media/PlayerHeaders.h"

namespace PlayerHeaders {

QString userAgent()
{
    return QStringLiteral(
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_4) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/13.1.1 Safari/605.1.15");
}

MediaHeaders withCredential(const QString &credential)
{
    return {{QStringLiteral("User-Agent"), userAgent()}, {QStringLiteral("Authorization"), QStringLiteral("Basic ") + credential}};
}

} // namespace PlayerHeaders
