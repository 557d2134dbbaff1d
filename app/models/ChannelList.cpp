/*
 * Stores groups of channels as JSON and reads them back. Single groups can go through QJsonObject,
 * while a whole list is written by JsonTextWriter and read by ChannelListJsonReader, so no JSON
 * tree is built for it. Reading drops channels without an address but writing does not, so a round
 * trip can shorten a group.
 */
#include "models/ChannelList.h"

#include "models/ChannelListJsonReader.h"
#include "models/JsonTextWriter.h"

#include <QJsonArray>

ChannelList ChannelList::fromJson(const QJsonObject &object)
{
    ChannelList group;
    group.name = object.value(QLatin1StringView("name")).toString();
    const QJsonArray channels = object.value(QLatin1StringView("channels")).toArray();
    group.channels.reserve(channels.size());
    for (const QJsonValue &value : channels) {
        Channel channel = Channel::fromJson(value.toObject());
        // Counts addresses without looking at them: "urls" of "," splits into two empty ones, and
        // the channel is kept.
        if (!channel.urls.isEmpty())
            group.channels.append(std::move(channel));
    }
    return group;
}

QJsonObject ChannelList::toJson() const
{
    QJsonArray array;
    for (const Channel &channel : channels)
        array.append(channel.toJson());
    QJsonObject object;
    object.insert(QLatin1StringView("name"), name);
    object.insert(QLatin1StringView("channels"), array);
    return object;
}

void ChannelList::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    writer.key(QLatin1StringView("name"));
    writer.string(name);
    writer.key(QLatin1StringView("channels"));
    writer.beginArray();
    for (const Channel &channel : channels)
        channel.writeJson(writer);
    writer.endArray();
    writer.endObject();
}

QString ChannelList::listToJsonText(const QList<ChannelList> &groups)
{
    // Rough size: keys and punctuation plus the texts; avoids regrowing multi-MB output.
    qsizetype estimate = 2;
    for (const ChannelList &group : groups) {
        estimate += 24 + group.name.size();
        for (const Channel &channel : group.channels) {
            // Adding urls.size() allows one character per address for the joining commas.
            estimate += 32 + channel.name.size() + channel.group.size() + channel.urls.size();
            for (const QString &url : channel.urls)
                estimate += url.size();
        }
    }
    JsonTextWriter writer(estimate);
    writer.beginArray();
    for (const ChannelList &group : groups)
        group.writeJson(writer);
    writer.endArray();
    return writer.take();
}

std::optional<QList<ChannelList>> ChannelList::listFromJsonText(QStringView json)
{
    // The reader points into the text, which therefore has to stay alive until read() returns; the
    // groups it returns own their strings.
    return ChannelListJsonReader(json).read();
}
