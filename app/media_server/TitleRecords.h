#pragma once
#include "models/Item.h"

#include <QList>
#include <QString>

#include <optional>

// The version of a title that plays: the first of its "MediaSources", with the stream and
// the external subtitles addressed on the server.
struct MediaSource
{
    QString id; // "" when the server names none
    QString playUrl;
    QList<JSubtitle> subtitles;

    // What playing the title takes, into its record.
    void writeInto(Item &item) const
    {
        item.mediaSourceId = id;
        item.playUrl = playUrl;
        item.subtitles = subtitles;
    }
};

// The user's own marks on a title ("UserData").
struct UserMarks
{
    bool favorite = false;
    qint64 resumeTicks = 0;
};

// A title's details as its item answer gives them. `source` and `marks` are absent when the
// answer lacks them; a screen reads them in that order and stops at the first missing.
struct TitleInfo
{
    QString intro;
    QString area;
    QString genres;
    QList<People> people;
    QString director;
    QString actors;
    std::optional<MediaSource> source;
    std::optional<UserMarks> marks;
};

// A series season record: its server id and name.
struct Season
{
    std::optional<QString> id;
    std::optional<QString> name;
};

// What playing a title takes, from its playback information, in the server's order: a
// missing step leaves it and the later ones absent.
struct PlaybackInfo
{
    std::optional<MediaSource> source;
    std::optional<qint64> positionTicks;
    std::optional<QString> playSessionId;
};
