#pragma once
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QStringView>

class JsonTextWriter;

// Request headers a list gives one address, in the order they are sent.
using ChannelHeaders = QList<QPair<QString, QString>>;

// One live channel: its cleaned name, its group and its stream addresses (the first is
// played by default, the others are alternatives), with what the list says about it.
struct Channel
{
    QString name;
    QString group;
    QStringList urls;
    QString id;      // tvg-id: the guide's key when given, and with the name the favourites'
    QString tvgName; // tvg-name: the name the guide may know it by
    QString logo;    // tvg-logo address
    int listedNumber = 0; // tvg-chno; 0 when the list gives none
    // Per address, parallel to urls; empty when no address has headers of its own.
    QList<ChannelHeaders> headers;

    // Stored form: {"name", "group", "urls"} with "urls" one text joined by ","; then, only
    // when an address holds a comma, "urlList" (the addresses as an array, which wins over
    // "urls" when it is an array; "urls" stays for readers that know only it); then, only
    // when set, "id", "tvgName", "logo", "number" (text) and "headers" (per address an
    // array of name, value, name, value…). Lists stored without them read as before.
    static Channel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    void writeJson(JsonTextWriter &writer) const;

    // The stored "urls" text: "" means no address; otherwise every "," separates two
    // addresses, so ",," yields an empty address in between.
    static QStringList splitUrls(QStringView joined);
    // Whether "urls" alone cannot hold the addresses: one of them holds a comma.
    bool needsUrlList() const;
    // The headers of address `index`; none when it has none.
    ChannelHeaders headersOf(qsizetype index) const { return headers.value(index); }
    // After reading: headers as many as addresses, or none at all when no address has any.
    void normaliseHeaders();
    // The stored "number" text: a positive whole number, else 0.
    static int numberFromText(QStringView text);

    bool operator==(const Channel &other) const = default;
};
