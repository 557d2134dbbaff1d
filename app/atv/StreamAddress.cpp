/*
 * Judges and takes apart the addresses of channel lists by their text, going to the disk only to
 * see whether a local path is a regular file. mayOpen joins the scheme check, the local check and
 * the list's origin into one answer. split and fromPlayerOption bring two ways of writing request
 * headers into the same ChannelHeaders form.
 */
#include "atv/StreamAddress.h"

#include <QFileInfo>
#include <QLatin1String>
#include <QUrl>

namespace StreamAddress {

namespace {

bool isNetworkScheme(QStringView scheme)
{
    static const QLatin1String schemes[] = {
        QLatin1String("http"),  QLatin1String("https"),  QLatin1String("rtmp"),     QLatin1String("rtmps"),
        QLatin1String("rtmpe"), QLatin1String("rtmpt"),  QLatin1String("rtmpte"),   QLatin1String("rtmpts"),
        QLatin1String("rtsp"),  QLatin1String("rtsps"),  QLatin1String("rtp"),      QLatin1String("udp"),
        QLatin1String("srt"),   QLatin1String("mms"),    QLatin1String("mmsh"),     QLatin1String("mmst"),
        QLatin1String("hls"),   QLatin1String("hls+http"), QLatin1String("hls+https")};
    // The whole scheme has to match, letter case aside: "httpx" is refused although it begins with
    // an allowed one.
    for (const QLatin1String &allowed : schemes) {
        if (scheme.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isPlayable(QStringView url)
{
    const QStringView trimmed = url.trimmed();
    if (trimmed.startsWith(u'/'))
        return true;
    const qsizetype end = trimmed.indexOf(u"://");
    if (end <= 0)
        return false;
    const QStringView scheme = trimmed.first(end);
    return isNetworkScheme(scheme) || scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

bool isLocal(QStringView url)
{
    const QStringView trimmed = url.trimmed();
    return trimmed.startsWith(u'/') || trimmed.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
}

bool isRegularLocalFile(QStringView url)
{
    const QStringView trimmed = url.trimmed();
    QString path;
    // A bare path is used as written; a file address gets a lower-case scheme in place of its
    // first seven characters, and QUrl then decodes the path.
    if (trimmed.startsWith(u'/'))
        path = trimmed.toString();
    else if (trimmed.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        path = QUrl(QLatin1String("file://") + trimmed.sliced(7).toString()).toLocalFile();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile(); // false for missing files and for anything but a regular file
}

bool mayOpen(QStringView url, ListOrigin origin)
{
    if (!isPlayable(url))
        return false;
    if (!isLocal(url))
        return true;
    // The origin is tested first, so a downloaded list causes no look at the disk here.
    return origin == ListOrigin::LocalFile && isRegularLocalFile(url);
}

bool startsAddress(QStringView text)
{
    if (text.startsWith(u'/'))
        return true;
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && (i == 0 || !other))
            break;
    }
    return i > 0 && text.sliced(i).startsWith(u"://");
}

bool isWebAddress(QStringView url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The address is a view into the caller's text, which has to outlive it; the header names and
// values are copies.
WithHeaders split(QStringView url)
{
    const qsizetype bar = url.indexOf(u'|');
    if (bar < 0)
        return {url, {}};
    WithHeaders out{url.first(bar).trimmed(), {}};
    for (const QStringView part : url.sliced(bar + 1).split(u'&')) {
        // Only the first "=" divides, so a value may contain more of them.
        const qsizetype eq = part.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString name = part.first(eq).trimmed().toString();
        // Decoding comes after the split at "&", so a value can carry that character as %26
        // without being cut there.
        const QString value = QUrl::fromPercentEncoding(part.sliced(eq + 1).trimmed().toUtf8());
        if (!name.isEmpty())
            out.headers.append({name, value});
    }
    return out;
}

ChannelHeaders fromPlayerOption(QStringView option)
{
    static const std::pair<QLatin1String, QLatin1String> known[] = {
        {QLatin1String("http-user-agent"), QLatin1String("User-Agent")},
        {QLatin1String("http-referrer"), QLatin1String("Referer")},
        {QLatin1String("http-referer"), QLatin1String("Referer")},
        {QLatin1String("http-origin"), QLatin1String("Origin")},
    };
    const qsizetype eq = option.indexOf(u'=');
    if (eq <= 0)
        return {};
    const QStringView name = option.first(eq).trimmed();
    const QStringView value = option.sliced(eq + 1).trimmed();
    for (const auto &[optionName, header] : known) {
        // An empty value counts as no header. Values are kept as written here, without the
        // percent-decoding that split does.
        if (name.compare(optionName, Qt::CaseInsensitive) == 0 && !value.isEmpty())
            return {{QString(header), value.toString()}};
    }
    return {};
}

} // namespace StreamAddress
