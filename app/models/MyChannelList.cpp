/*
 * Converts sources between records and stored JSON. Reading goes through Qt's JSON objects, while
 * the list is written by JsonTextWriter to keep name, url, from in that order.
 */
#include "models/MyChannelList.h"

#include "models/JsonTextWriter.h"

MyChannelList MyChannelList::fromJson(const QJsonObject &object)
{
    MyChannelList source;
    // A missing key or a value that is not text reads as empty, so reading a source cannot fail.
    source.name = object.value(QLatin1StringView("name")).toString();
    source.url = object.value(QLatin1StringView("url")).toString();
    source.from = object.value(QLatin1StringView("from")).toString();
    return source;
}

QJsonObject MyChannelList::toJson() const
{
    QJsonObject object;
    object.insert(QLatin1StringView("name"), name);
    object.insert(QLatin1StringView("url"), url);
    object.insert(QLatin1StringView("from"), from);
    return object;
}

void MyChannelList::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    writer.key(QLatin1StringView("name"));
    writer.string(name);
    writer.key(QLatin1StringView("url"));
    writer.string(url);
    writer.key(QLatin1StringView("from"));
    writer.string(from);
    writer.endObject();
}

QList<MyChannelList> MyChannelList::listFromJson(const QJsonArray &array)
{
    QList<MyChannelList> sources;
    sources.reserve(array.size());
    // An element that is not an object becomes a source with empty fields, so the list keeps the
    // array's length and positions.
    for (const QJsonValue &value : array)
        sources.append(fromJson(value.toObject()));
    return sources;
}

QString MyChannelList::listToJsonText(const QList<MyChannelList> &sources)
{
    // A starting size only: three sources reserve 194 characters, and longer text makes the string
    // grow.
    JsonTextWriter writer(64 * sources.size() + 2);
    writer.beginArray();
    for (const MyChannelList &source : sources)
        source.writeJson(writer);
    writer.endArray();
    return writer.take();
}
