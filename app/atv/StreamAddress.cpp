#include "atv/StreamAddress.h"

#include <QLatin1String>

namespace StreamAddress {

bool isNetworkStream(QStringView url)
{
    static const QLatin1String schemes[] = {
        QLatin1String("http"),  QLatin1String("https"),  QLatin1String("rtmp"),     QLatin1String("rtmps"),
        QLatin1String("rtmpe"), QLatin1String("rtmpt"),  QLatin1String("rtmpte"),   QLatin1String("rtmpts"),
        QLatin1String("rtsp"),  QLatin1String("rtsps"),  QLatin1String("rtp"),      QLatin1String("udp"),
        QLatin1String("srt"),   QLatin1String("mms"),    QLatin1String("mmsh"),     QLatin1String("mmst"),
        QLatin1String("hls"),   QLatin1String("hls+http"), QLatin1String("hls+https")};
    const QStringView trimmed = url.trimmed();
    const qsizetype end = trimmed.indexOf(u"://");
    if (end <= 0)
        return false;
    const QStringView scheme = trimmed.first(end);
    for (const QLatin1String &allowed : schemes) {
        if (scheme.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace StreamAddress
