#pragma once
#include "platform/media/MediaTrack.h"

#include <QList>
#include <QVariant>

// Reads mpv's "track-list" property (a list of maps with id, type, title, lang, …).
class MpvTrackList
{
public:
    // The tracks of one type ("audio", "sub"), after the "auto" and "no" pseudo tracks.
    static QList<MediaTrack> tracks(const QVariantList &trackList, const QString &type);
    // The track a selection property ("aid", "sid") names.
    static MediaTrack track(const QVariantList &trackList, const QString &type, const QString &id);
};
