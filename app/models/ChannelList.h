#pragma once
#include "models/Channel.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One group of channels, in order of first appearance in the source.
struct ChannelList
{
    QString name;
    QList<Channel> channels;

    // Channels without any address are dropped; a group may end up with none.
    static ChannelList fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    void writeJson(JsonTextWriter &writer) const;

    // The whole stored array of groups as compact JSON, keys in their fixed order.
    static QString listToJsonText(const QList<ChannelList> &groups);
    // Reads any valid JSON array of groups exactly as fromJson would read each element;
    // nullopt when the text is not valid JSON or not an array.
    static std::optional<QList<ChannelList>> listFromJsonText(QStringView json);

    bool operator==(const ChannelList &other) const = default;
};
