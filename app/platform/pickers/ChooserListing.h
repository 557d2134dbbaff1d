#pragma once
#include "platform/pickers/ChooserEntry.h"

#include <QStringList>

// One folder as a chooser shows it: its sub-folders, then the files whose extension is one
// of `extensions` (none: no files), each group in natural name order; hidden entries are
// left out. Runs on a worker: it reads the disk.
struct ChooserListing
{
    ChooserEntries entries;
    bool unreadable = false;

    static ChooserListing read(const QString &folder, const QStringList &extensions);
    // Natural, case-insensitive name order ("Disc 2" before "disc 10").
    static void sortByName(ChooserEntries &entries);
};
