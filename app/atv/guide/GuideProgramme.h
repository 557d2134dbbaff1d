#pragma once
#include <QString>
#include <QStringList>

// A channel as the guide declares it.
struct GuideChannel
{
    QString id;
    QStringList displayNames;
};

// One programme of a channel; times in ms since the epoch, already shifted for the channel.
struct GuideProgramme
{
    qint64 startMs = 0;
    qint64 stopMs = 0;
    QString title;
    QString description;

    bool operator==(const GuideProgramme &other) const = default;
};
