#pragma once
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

// An external subtitle: its display title and where it lives (URL or local path).
struct JSubtitle
{
    QString title;
    QString url;
    bool operator==(const JSubtitle &) const = default;
};

struct People
{
    QString id;
    QString name;
    QString type;
    QString primaryImageTag;
    bool operator==(const People &) const = default;
};

// A title record: a media server's item, or an entry of a file player's list. Shared by
// reference (ItemPtr) because detail screens and players write into their opener's record.
struct Item
{
    std::optional<QString> id;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<QString> backImage;
    std::optional<QString> year;
    std::optional<QString> area;
    std::optional<QString> director;
    std::optional<QString> actors;
    std::optional<QString> intro;
    std::optional<QString> genres;
    QList<People> people;
    std::optional<QString> seriesName;
    std::optional<QString> seriesId;
    std::optional<QString> seasonName;
    std::optional<QString> seasonId;
    std::optional<int> indexNumber;
    std::optional<QString> mediaSourceId;
    std::optional<QString> playUrl;
    QList<JSubtitle> subtitles;
    std::optional<qint64> playbackPositionTicks;
    std::optional<double> playedRatio;

    QString displayName() const { return name.value_or(QString()); }
    QString location() const { return playUrl.value_or(QString()); }
};

using ItemPtr = std::shared_ptr<Item>;
using ItemList = QList<ItemPtr>;

Q_DECLARE_METATYPE(ItemPtr)
