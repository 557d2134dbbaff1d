#include "models/Channel.h"

#include "models/JsonTextWriter.h"

Channel Channel::fromJson(const QJsonObject &object)
{
    Channel channel;
    channel.name = object.value(QLatin1StringView("name")).toString();
    channel.group = object.value(QLatin1StringView("group")).toString();
    channel.urls = splitUrls(object.value(QLatin1StringView("urls")).toString());
    return channel;
}

QJsonObject Channel::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1StringView("name"), name);
    object.insert(QLatin1StringView("group"), group);
    object.insert(QLatin1StringView("urls"), urls.join(QLatin1Char(',')));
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
    writer.endObject();
}

QStringList Channel::splitUrls(QStringView joined)
{
    QStringList urls;
    if (joined.isEmpty())
        return urls;
    urls.reserve(joined.count(u',') + 1);
    qsizetype start = 0;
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
