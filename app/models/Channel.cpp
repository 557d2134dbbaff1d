/*
 * Converts one channel between its record and its stored JSON. Reading goes through fromJson,
 * which settles the addresses first and then fits the headers to them. Writing has two routes with
 * the same keys and conditions: toJson builds a QJsonObject, while writeJson sends text to a
 * JsonTextWriter in a fixed key order. A key added to one has to be added to the other and to the
 * reading side, or it is lost on the way.
 */
#include "models/Channel.h"

#include "models/JsonTextWriter.h"

#include <QJsonArray>

namespace {

ChannelHeaders headersFromArray(const QJsonArray &pairs)
{
    ChannelHeaders headers;
    // Texts are taken two at a time as name and value; with five texts the pairs start at 0 and 2,
    // and the fifth is dropped.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        headers.append({pairs.at(i).toString(), pairs.at(i + 1).toString()});
    return headers;
}

} // namespace

Channel Channel::fromJson(const QJsonObject &object)
{
    Channel channel;
    channel.name = object.value(QLatin1StringView("name")).toString();
    channel.group = object.value(QLatin1StringView("group")).toString();
    // The test is for an array, not for content: an empty "urlList" also wins and leaves the
    // channel without addresses.
    if (const QJsonValue list = object.value(QLatin1StringView("urlList")); list.isArray()) {
        for (const QJsonValue &url : list.toArray())
            channel.urls.append(url.toString());
    } else {
        channel.urls = splitUrls(object.value(QLatin1StringView("urls")).toString());
    }
    channel.id = object.value(QLatin1StringView("id")).toString();
    channel.tvgName = object.value(QLatin1StringView("tvgName")).toString();
    channel.logo = object.value(QLatin1StringView("logo")).toString();
    // The number is stored as text, so a bare JSON number such as 12 gives "" here and therefore
    // 0.
    channel.listedNumber = numberFromText(object.value(QLatin1StringView("number")).toString());
    for (const QJsonValue &perUrl : object.value(QLatin1StringView("headers")).toArray())
        channel.headers.append(headersFromArray(perUrl.toArray()));
    // Must come after the addresses are read, because their count decides the length of headers.
    channel.normaliseHeaders();
    return channel;
}

QJsonObject Channel::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1StringView("name"), name);
    object.insert(QLatin1StringView("group"), group);
    object.insert(QLatin1StringView("urls"), urls.join(QLatin1Char(',')));
    if (needsUrlList())
        object.insert(QLatin1StringView("urlList"), QJsonArray::fromStringList(urls));
    if (!id.isEmpty())
        object.insert(QLatin1StringView("id"), id);
    if (!tvgName.isEmpty())
        object.insert(QLatin1StringView("tvgName"), tvgName);
    if (!logo.isEmpty())
        object.insert(QLatin1StringView("logo"), logo);
    if (listedNumber > 0)
        object.insert(QLatin1StringView("number"), QString::number(listedNumber));
    if (!headers.isEmpty()) {
        QJsonArray perUrl;
        for (const ChannelHeaders &list : headers) {
            QJsonArray pairs;
            for (const auto &[headerName, value] : list)
                pairs << headerName << value;
            perUrl.append(pairs);
        }
        object.insert(QLatin1StringView("headers"), perUrl);
    }
    return object;
}

void Channel::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    writer.key(QLatin1StringView("name"));
    writer.string(name);
    writer.key(QLatin1StringView("group"));
    writer.string(group);
    writer.key(QLatin1StringView("urls"));
    writer.joinedStrings(urls, u',');
    if (needsUrlList()) {
        writer.key(QLatin1StringView("urlList"));
        writer.beginArray();
        for (const QString &url : urls)
            writer.string(url);
        writer.endArray();
    }
    // Skips the key together with its value, as a key without a value would be invalid JSON.
    const auto optional = [&writer](QLatin1StringView key, const QString &value) {
        if (value.isEmpty())
            return;
        writer.key(key);
        writer.string(value);
    };
    optional(QLatin1StringView("id"), id);
    optional(QLatin1StringView("tvgName"), tvgName);
    optional(QLatin1StringView("logo"), logo);
    optional(QLatin1StringView("number"), listedNumber > 0 ? QString::number(listedNumber) : QString());
    if (!headers.isEmpty()) {
        writer.key(QLatin1StringView("headers"));
        writer.beginArray();
        for (const ChannelHeaders &list : headers) {
            writer.beginArray();
            for (const auto &[headerName, value] : list) {
                writer.string(headerName);
                writer.string(value);
            }
            writer.endArray();
        }
        writer.endArray();
    }
    writer.endObject();
}

QStringList Channel::splitUrls(QStringView joined)
{
    QStringList urls;
    // Without this, the loop below would return one empty address for an empty text.
    if (joined.isEmpty())
        return urls;
    urls.reserve(joined.count(u',') + 1);
    qsizetype start = 0;
    // "a,,b" is cut at 1 and 2 into "a", "" and "b"; the piece after the last comma is added even
    // when empty.
    for (;;) {
        const qsizetype comma = joined.indexOf(u',', start);
        if (comma < 0) {
            urls.append(joined.mid(start).toString());
            return urls;
        }
        urls.append(joined.mid(start, comma - start).toString());
        start = comma + 1;
    }
}

// An address such as "x/a,b" would come back from "urls" as two.
bool Channel::needsUrlList() const
{
    for (const QString &url : urls) {
        if (url.contains(QLatin1Char(',')))
            return true;
    }
    return false;
}

void Channel::normaliseHeaders()
{
    if (headers.isEmpty())
        return;
    // Pads missing entries with empty lists and cuts those beyond the last address, so an index
    // means the same in both lists.
    headers.resize(urls.size());
    for (const ChannelHeaders &list : std::as_const(headers)) {
        if (!list.isEmpty())
            return;
    }
    // Having one form for "no headers" matters to operator==, which would otherwise tell an empty
    // list from a list of empty ones.
    headers.clear();
}

int Channel::numberFromText(QStringView text)
{
    bool ok = false;
    // toInt fails on "12a" and on values too large for an int, and both give 0; " 12 " gives 12.
    const int number = text.trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}
