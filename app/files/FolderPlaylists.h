#pragma once
#include "common/RouteArgs.h"

#include <QList>
#include <QString>

// A file of a browsed folder as the players' lists take it: its name, and where a player
// opens it (a local path or a URL).
struct FolderFile
{
    QString name;
    QString location;
};

// The lists a chosen file opens with: every file of its folder of the same kind, started at
// the chosen one (a list of one starts at its beginning). Kinds go by FileKinds.
namespace FolderPlaylists {

using SubtitleTest = bool (*)(const QString &name);

// Videos sorted by name (character codes; ids keep the folder's order), each with the
// subtitles whose name holds the video's name in front of its extension.
PlayerArgs videos(const QList<FolderFile> &files, const QString &chosen, SubtitleTest isSubtitle,
                  const QString &credential);
// Audio files in the folder's order.
PlayerArgs audio(const QList<FolderFile> &files, const QString &chosen, const QString &credential);
// Pictures in the folder's order.
PhotoArgs pictures(const QList<FolderFile> &files, const QString &chosen, const QString &sourceKind,
                   const QString &credential);

} // namespace FolderPlaylists
