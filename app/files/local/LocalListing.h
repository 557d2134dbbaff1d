#pragma once
#include "files/FolderEntry.h"

#include <QList>

// A local folder as its browser shows it. The platform lists in no particular order, so
// folders come first, then everything else, each in natural name order ("2" before "10",
// letter case aside).
struct LocalListing
{
    QList<FolderEntry> entities; // every entry, hidden ones too: the players' lists take them
    QList<FolderEntry> ventities; // the rows shown
    bool failed = false;         // the folder could not be read (missing, no permission)

    // Reads the folder; blocks on the disk, so it runs off the UI thread.
    static LocalListing read(const QString &path, const QString &type);
    // The rows of a listing: no hidden names (leading "."), no ".db" files; a "Movie"
    // folder shows only videos and a "Music" folder only audio, beside the sub-folders.
    static QList<FolderEntry> visible(const QList<FolderEntry> &entities, const QString &type);
    static void sort(QList<FolderEntry> &entries);
};
