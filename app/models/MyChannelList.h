#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class JsonTextWriter;

// A channel-list source as the user added it.
struct MyChannelList
{
    QString name;
    QString url;  // the address, or the full path of the program's own copy of the file
    QString from; // "url" or "file"; older entries have none and read as ""

    bool isUrlSource() const { return from == QLatin1StringView("url"); }
    // Anything but "url" (including the empty text of older entries) is a file source.
    bool isFileSource() const { return !isUrlSource(); }

    // Stored form: {"name", "url", "from"}.
    static MyChannelList fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    void writeJson(JsonTextWriter &writer) const;

    static QList<MyChannelList> listFromJson(const QJsonArray &array);
    // Compact JSON array with the keys in their fixed order.
    static QString listToJsonText(const QList<MyChannelList> &sources);

    bool operator==(const MyChannelList &other) const = default;
};
