#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>

class JsonTextWriter;

// One live channel: its cleaned name, its group and its stream addresses (the first is
// played by default, the others are alternatives).
struct Channel
{
    QString name;
    QString group;
    QStringList urls;

    // Stored form: {"name", "group", "urls"} with "urls" one text joined by ",".
    static Channel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    void writeJson(JsonTextWriter &writer) const;

    // The stored "urls" text: "" means no address; otherwise every "," separates two
    // addresses, so ",," yields an empty address in between.
    static QStringList splitUrls(QStringView joined);

    bool operator==(const Channel &other) const = default;
};
