#pragma once
#include <QList>
#include <QString>

// One row of a chooser: a place to start from, a folder, a file, or the row that chooses
// the folder being shown.
struct ChooserEntry
{
    enum class Kind { ChooseHere, Place, Folder, File };
    Kind kind = Kind::Folder;
    QString name;
    QString path;
    QString detail; // a place's full path; empty for entries of a folder

    bool opensFolder() const { return kind == Kind::Place || kind == Kind::Folder; }
    bool operator==(const ChooserEntry &) const = default;
};

using ChooserEntries = QList<ChooserEntry>;
