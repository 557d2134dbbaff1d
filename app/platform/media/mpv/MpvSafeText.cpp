#include "platform/media/mpv/MpvSafeText.h"

namespace MpvSafeText {
namespace {

// Header text must not be able to start a new header line.
QString headerSafe(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

} // namespace

HeaderFields headerFields(const MediaHeaders &headers)
{
    HeaderFields out{QStringLiteral("libmpv"), {}}; // mpv's own default
    for (const auto &[name, value] : headers) {
        if (name.compare(QLatin1String("User-Agent"), Qt::CaseInsensitive) == 0)
            out.userAgent = headerSafe(value);
        else
            out.fields.append(headerSafe(name) + QStringLiteral(": ") + headerSafe(value));
    }
    return out;
}

} // namespace MpvSafeText
