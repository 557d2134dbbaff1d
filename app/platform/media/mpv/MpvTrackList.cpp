/*
 * Picks tracks out of the list by comparing fields of its variant maps, where a missing key reads
 * as empty text or false.
 */
#include "platform/media/mpv/MpvTrackList.h"

MediaTrack MpvTrackList::track(const QVariantList &trackList, const QString &type, const QString &id)
{
    if (id.isEmpty() || id == QLatin1String("auto"))
        return MediaTrack::autoTrack();
    if (id == QLatin1String("no"))
        return MediaTrack::noTrack();
    for (const QVariant &entry : trackList) {
        const QVariantMap track = entry.toMap();
        // Both must match, since mpv numbers each type separately: audio 1 and sub 1 can coexist.
        // Ids are compared as text, so a numeric 2 matches "2".
        if (track.value(QStringLiteral("type")).toString() == type
            && track.value(QStringLiteral("id")).toString() == id)
            return {id, track.value(QStringLiteral("title")).toString(),
                    track.value(QStringLiteral("lang")).toString(), track.value(QStringLiteral("external")).toBool()};
    }
    // An id that is not in the list is still returned, with empty title and language, so the
    // selection is not mistaken for "auto" or "no".
    return {id, {}, {}};
}

QList<MediaTrack> MpvTrackList::tracks(const QVariantList &trackList, const QString &type)
{
    QList<MediaTrack> tracks{MediaTrack::autoTrack(), MediaTrack::noTrack()};
    for (const QVariant &entry : trackList) {
        const QVariantMap track = entry.toMap();
        if (track.value(QStringLiteral("type")).toString() != type)
            continue;
        tracks.append({track.value(QStringLiteral("id")).toString(),
                       track.value(QStringLiteral("title")).toString(),
                       track.value(QStringLiteral("lang")).toString(),
                       track.value(QStringLiteral("external")).toBool()});
    }
    return tracks;
}
