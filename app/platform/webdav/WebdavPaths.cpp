/*
 * Converts between the server's spelling of a path and the decoded one used elsewhere.
 * decodeHref() is for what arrives and encodePath() for what is sent; join(), normalised() and
 * lastPart() work on decoded text and must not be given encoded paths.
 */
#include "platform/webdav/WebdavPaths.h"

#include <QUrl>

namespace WebdavPaths {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Works on bytes, since one character may span several escapes: "%C3%A9" must become two bytes
// before UTF-8 makes them "é". Each escape is decoded once, so "%2541" gives "%41".
QByteArray percentDecoded(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '%' && i + 2 < text.size()) {
            const int high = hexValue(text.at(i + 1));
            const int low = hexValue(text.at(i + 2));
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

} // namespace

QString decodeHref(const QString &href)
{
    QString path = href.trimmed();
    const qsizetype scheme = path.indexOf(QLatin1String("://"));
    if (scheme > 0 && scheme < 10) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'), scheme + 3);
        path = slash < 0 ? QStringLiteral("/") : path.mid(slash);
    }
    return QString::fromUtf8(percentDecoded(path.toUtf8()));
}

QString encodePath(const QString &path)
{
    // A "%" is encoded too, so "50% #1" becomes "50%25%20%231".
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

QString join(const QString &folder, const QString &name)
{
    QString joined = folder;
    if (!joined.endsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += name;
    return joined.startsWith(QLatin1Char('/')) ? joined : QLatin1Char('/') + joined;
}

QString normalised(const QString &path)
{
    QString folded;
    folded.reserve(path.size() + 1);
    for (const QChar c : path) {
        if (c == QLatin1Char('/') && folded.endsWith(QLatin1Char('/')))
            continue;
        folded += c;
    }
    if (!folded.startsWith(QLatin1Char('/')))
        folded.prepend(QLatin1Char('/'));
    // The root's single slash is kept, which also makes an empty path "/".
    while (folded.size() > 1 && folded.endsWith(QLatin1Char('/')))
        folded.chop(1);
    return folded;
}

QString lastPart(const QString &path)
{
    const QString trimmed = normalised(path);
    // Gives an empty name for the root, which WebdavMultistatus::parse() takes as a sign to drop
    // the entry.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace WebdavPaths
