#pragma once
#include "platform/media/MediaTrack.h"

#include <QList>
#include <QString>

// One entry of an audio or subtitle menu: a track of the engine's, or a subtitle of the item's
// own that is loaded from its address when chosen.
struct TrackChoice
{
    QString id; // the engine's track id, or the external subtitle's address
    QString title;
    QString language; // "custom" marks an external subtitle
    QString label() const;
    bool external() const;

    static TrackChoice externalSubtitle(const QString &address, const QString &title);
    // The media's own tracks, without the "auto" and "no" pseudo tracks and without those
    // added from files or text (the item's external subtitles stand for them).
    static QList<TrackChoice> fromEngine(const QList<MediaTrack> &tracks);
};
