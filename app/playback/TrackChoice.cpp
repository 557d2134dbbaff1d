/*
 * Turns engine tracks and external subtitles into menu entries and picks the text each one shows.
 */
#include "playback/TrackChoice.h"

namespace {
const QString kCustomLanguage = QStringLiteral("custom");
}

QString TrackChoice::label() const
{
    if (!title.isEmpty())
        return title;
    if (!language.isEmpty())
        return language;
    return id;
}

bool TrackChoice::external() const
{
    return language == kCustomLanguage;
}

TrackChoice TrackChoice::externalSubtitle(const QString &address, const QString &title)
{
    // The address takes the id's place and the language is set, so with an empty title label()
    // gives "custom" rather than the address.
    return {address, title, kCustomLanguage};
}

QList<TrackChoice> TrackChoice::fromEngine(const QList<MediaTrack> &tracks)
{
    QList<TrackChoice> out;
    for (const MediaTrack &track : tracks) {
        if (track.id == QLatin1String("auto") || track.id == QLatin1String("no") || track.external)
            continue;
        out.append({track.id, track.title, track.language});
    }
    return out;
}
