/*
 * Turns the XML of a folder listing into entries, in one forward pass. parse() walks the
 * responses, readResponse() gathers the href and merges the propstats, and readProp() reads the
 * values. They share one stream reader, and each must leave it at the end of the element it was
 * given, or its caller's loop loses its place. Elements are matched by namespace and name, so the
 * prefix a server chooses does not matter.
 */
#include "platform/webdav/WebdavMultistatus.h"

#include "platform/webdav/WebdavPaths.h"

#include <QXmlStreamReader>

namespace {

// The namespace name, whatever prefix the document binds to it.
const QLatin1String kDav("DAV:");

struct Properties
{
    // hasSize tells a stated length of 0 from none at all, so that merging propstats does not
    // overwrite a size with a missing one.
    bool isDir = false;
    bool hasSize = false;
    qint64 size = 0;
    QDateTime modified;
};

struct Response
{
    QString href;
    bool found = false; // some propstat had status 200
    Properties props;
};

bool isDav(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.namespaceUri() == kDav && xml.name() == name;
}

// "HTTP/1.1 200 OK" -> true
bool isOk(const QString &statusLine)
{
    // Only the code is compared, so the protocol version and the reason text may vary. An empty
    // line, as from a missing status, is not OK.
    const QStringList parts = statusLine.simplified().split(QLatin1Char(' '));
    return parts.size() >= 2 && parts.at(1) == QLatin1String("200");
}

// "Sun, 06 Nov 1994 08:49:37 GMT", the form HTTP servers send, read by hand: Qt's date
// reader costs more than the rest of a large listing together.
QDateTime fixedHttpDate(QStringView text)
{
    static const QLatin1String months("JanFebMarAprMayJunJulAugSepOctNovDec");
    if (text.size() != 29 || text.at(3) != QLatin1Char(',') || !text.endsWith(QLatin1String(" GMT")))
        return {};
    // The fields sit at fixed places: day at 5, month at 8, year at 12, time from 17. The weekday
    // is not checked against the date.
    bool ok[5];
    const int day = text.mid(5, 2).toInt(&ok[0]);
    const qsizetype month = months.indexOf(text.mid(8, 3));
    const int year = text.mid(12, 4).toInt(&ok[1]);
    const int hour = text.mid(17, 2).toInt(&ok[2]);
    const int minute = text.mid(20, 2).toInt(&ok[3]);
    const int second = text.mid(23, 2).toInt(&ok[4]);
    // The month's place in the string gives its number: "Nov" is at 30, so 30 / 3 + 1 = 11. A
    // place not divisible by 3, such as 1 for "anF", straddles two months and is refused.
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || month < 0 || month % 3 != 0)
        return {};
    const QDate date(year, int(month / 3) + 1, day);
    const QTime time(hour, minute, second);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// Other spellings: RFC 2822 with a zone name the reader only takes as a numeric offset, or
// ISO 8601.
QDateTime httpDate(const QString &text)
{
    QString simplified = text.simplified();
    if (QDateTime fixed = fixedHttpDate(simplified); fixed.isValid())
        return fixed;
    // Both endings are four characters with the space, and are swapped for the offset the RFC 2822
    // reader takes.
    if (simplified.endsWith(QLatin1String(" GMT")) || simplified.endsWith(QLatin1String(" UTC")))
        simplified = simplified.chopped(4) + QStringLiteral(" +0000");
    QDateTime date = QDateTime::fromString(simplified, Qt::RFC2822Date);
    if (!date.isValid())
        date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return date;
}

Properties readProp(QXmlStreamReader &xml)
{
    Properties props;
    // readNextStartElement() returns false at the end of the current element. Each branch
    // therefore has to consume its child whole, by reading its text or skipping it.
    while (xml.readNextStartElement()) {
        if (isDav(xml, QLatin1String("resourcetype"))) {
            while (xml.readNextStartElement()) {
                if (isDav(xml, QLatin1String("collection")))
                    props.isDir = true;
                xml.skipCurrentElement();
            }
        } else if (isDav(xml, QLatin1String("getcontentlength"))) {
            bool ok = false;
            const qint64 size = xml.readElementText().trimmed().toLongLong(&ok);
            // A negative length is no length: it would show as a size and skew sorting by size.
            props.hasSize = ok && size >= 0;
            props.size = props.hasSize ? size : 0;
        } else if (isDav(xml, QLatin1String("getlastmodified"))) {
            props.modified = httpDate(xml.readElementText());
        } else {
            xml.skipCurrentElement();
        }
    }
    return props;
}

void readPropstat(QXmlStreamReader &xml, Response &response)
{
    // Held back until the whole propstat is read, because the status that decides whether the
    // values count usually follows them.
    Properties props;
    QString status;
    while (xml.readNextStartElement()) {
        if (isDav(xml, QLatin1String("prop")))
            props = readProp(xml);
        else if (isDav(xml, QLatin1String("status")))
            status = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    if (!isOk(status))
        return;
    response.found = true;
    // A response may have several propstats. Values from those with status 200 add up, and one
    // that lacks a property leaves what an earlier one gave.
    response.props.isDir = response.props.isDir || props.isDir;
    if (props.hasSize) {
        response.props.hasSize = true;
        response.props.size = props.size;
    }
    if (props.modified.isValid())
        response.props.modified = props.modified;
}

Response readResponse(QXmlStreamReader &xml)
{
    Response response;
    while (xml.readNextStartElement()) {
        if (isDav(xml, QLatin1String("href")))
            response.href = xml.readElementText();
        else if (isDav(xml, QLatin1String("propstat")))
            readPropstat(xml, response);
        else
            xml.skipCurrentElement();
    }
    return response;
}

} // namespace

namespace WebdavMultistatus {

WebdavListing parse(const QByteArray &body, const QString &folderServerPath, const QString &folderPath)
{
    WebdavListing listing;
    // Both sides of the later comparison are normalised, so "/dav/films/" and "/dav/films" are the
    // same folder.
    const QString folder = WebdavPaths::normalised(folderServerPath);
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || !isDav(xml, QLatin1String("multistatus"))) {
        listing.failed = true;
        listing.error = QStringLiteral("not a multistatus answer");
        return listing;
    }
    while (xml.readNextStartElement()) {
        if (!isDav(xml, QLatin1String("response"))) {
            xml.skipCurrentElement();
            continue;
        }
        const Response response = readResponse(xml);
        // Tested before the entry is built, so a response cut off halfway adds no half-filled
        // entry; those before it stay in the listing.
        if (xml.hasError())
            break;
        const QString serverPath = WebdavPaths::decodeHref(response.href);
        // A Depth 1 answer holds the folder itself as well, which must not appear among its own
        // children.
        if (!response.found || response.href.isEmpty() || WebdavPaths::normalised(serverPath) == folder)
            continue;
        WebdavEntry entry;
        // Only the last part of the href is used. The path is rebuilt on folderPath, which drops
        // the server's prefix: "/dav/films/a.mkv" listed for "films" becomes "/films/a.mkv".
        entry.name = WebdavPaths::lastPart(serverPath);
        if (entry.name.isEmpty())
            continue;
        entry.isDir = response.props.isDir;
        entry.path = WebdavPaths::join(folderPath, entry.name);
        if (entry.isDir)
            entry.path += QLatin1Char('/');
        entry.size = response.props.size;
        entry.modified = response.props.modified;
        listing.entries.append(entry);
    }
    // Also catches faults that ended the loop from outside a response, so a truncated answer is
    // not taken for a complete one.
    if (xml.hasError()) {
        listing.failed = true;
        listing.error = xml.errorString();
    }
    return listing;
}

} // namespace WebdavMultistatus
