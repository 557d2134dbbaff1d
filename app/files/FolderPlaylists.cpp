/*
 * Turns a folder's files into the arguments a player or the photo viewer opens with. Each builder
 * filters by kind in the order given, then looks up the chosen location to get the start index.
 * Videos need a pass beforehand to gather the subtitles, and they are sorted before the lookup,
 * because the index must point into the final order.
 */
#include "files/FolderPlaylists.h"

#include "files/FileKinds.h"

#include <algorithm>

namespace {

int startIndex(const QStringList &locations, const QString &chosen)
{
    // indexOf gives -1 for a location that was filtered out, and max turns that into 0, the first
    // entry.
    return locations.size() > 1 ? std::max(0, int(locations.indexOf(chosen))) : 0;
}

ItemPtr playable(int id, const FolderFile &file)
{
    auto item = std::make_shared<Item>();
    item->id = QString::number(id);
    item->name = file.name;
    item->playUrl = file.location;
    return item;
}

QList<JSubtitle> subtitlesFor(const QString &videoName, const QList<JSubtitle> &subtitles)
{
    const QString extension = QLatin1Char('.') + FileKinds::extensionOf(videoName);
    // Case is ignored so that the extension is found however the name writes it: "Film.mkv" leaves
    // "Film", which the title "Film.en.srt" contains.
    const QString stem = videoName.left(videoName.indexOf(extension, 0, Qt::CaseInsensitive));
    QList<JSubtitle> matched;
    for (const JSubtitle &subtitle : subtitles) {
        if (subtitle.title.contains(stem))
            matched.append(subtitle);
    }
    return matched;
}

QStringList locationsOf(const ItemList &items)
{
    QStringList locations;
    for (const ItemPtr &item : items)
        locations.append(item->location());
    return locations;
}

} // namespace

namespace FolderPlaylists {

PlayerArgs videos(const QList<FolderFile> &files, const QString &chosen, SubtitleTest isSubtitle,
                  const QString &credential)
{
    QList<JSubtitle> subtitles;
    for (const FolderFile &file : files) {
        if (isSubtitle(file.name))
            subtitles.append({file.name, file.location});
    }
    ItemList videos;
    for (const FolderFile &file : files) {
        if (!FileKinds::isVideo(file.name))
            continue;
        // The count of videos so far is the id, so files skipped above leave no gaps in the
        // numbering.
        ItemPtr video = playable(int(videos.size()), file);
        video->subtitles = subtitlesFor(file.name, subtitles);
        videos.append(video);
    }
    // A stable sort keeps videos with equal display names in the folder's order.
    std::stable_sort(videos.begin(), videos.end(),
                     [](const ItemPtr &a, const ItemPtr &b) { return a->displayName() < b->displayName(); });
    return {videos, startIndex(locationsOf(videos), chosen), credential};
}

PlayerArgs audio(const QList<FolderFile> &files, const QString &chosen, const QString &credential)
{
    ItemList tracks;
    for (const FolderFile &file : files) {
        if (FileKinds::isAudio(file.name))
            tracks.append(playable(int(tracks.size()), file));
    }
    return {tracks, startIndex(locationsOf(tracks), chosen), credential};
}

PhotoArgs pictures(const QList<FolderFile> &files, const QString &chosen, const QString &sourceKind,
                   const QString &credential)
{
    QStringList locations;
    for (const FolderFile &file : files) {
        if (FileKinds::isPicture(file.name))
            locations.append(file.location);
    }
    return {sourceKind, locations, startIndex(locations, chosen), credential};
}

} // namespace FolderPlaylists
