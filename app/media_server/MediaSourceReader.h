#pragma once
#include "models/Item.h"

#include <QJsonObject>

class MediaServerClient;

// The "MediaSources" block of a title's answer (its details or its playback information):
// what playing it takes, read the same way for every screen. The first media source is the
// version played; the stream is asked of the title with that version named, since a title's
// versions share its id and a version's own id is no title a server streams in every case.
namespace MediaSourceReader {

// Writes `mediaSourceId`, `playUrl` and `subtitles` of the first media source into `into`;
// false, writing nothing, when the answer holds no "MediaSources" list.
bool readFirst(const QJsonObject &answer, const MediaServerClient &client, Item &into);

} // namespace MediaSourceReader
