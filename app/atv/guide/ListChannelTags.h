#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A channel of the loaded list as the guide sees it: its name and the guide attributes of
// its entry.
struct ListChannel
{
    QString name;
    QString tvgId;
    QString tvgName;
    qint64 shiftMs = 0; // tvg-shift, in hours in the list, may be fractional or negative

    bool operator==(const ListChannel &other) const = default;
};

// The guide attributes of an M3U list: the guide addresses on its #EXTM3U line and the
// tvg-id, tvg-name and tvg-shift of each entry, by the entry's cleaned channel name.
struct ListChannelTags
{
    QStringList guideUrls; // x-tvg-url / url-tvg, which may list several separated by ","
    QHash<QString, ListChannel> byName; // the first entry of a name wins

    static ListChannelTags read(QStringView listText);
    // The value of attribute `name` (name="value") in an #EXTINF or #EXTM3U line.
    static QString attribute(QStringView line, QStringView name);
    // Channels for the given names, each with its tags when the list has any.
    QList<ListChannel> channelsNamed(const QStringList &names) const;
};
