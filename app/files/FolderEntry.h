#pragma once
#include <QDateTime>
#include <QString>

// One entry of a browsed folder as its row shows it (path without a trailing "/").
struct FolderEntry
{
    QString path;
    bool isDir = false;
    bool isFile = false; // false for a directory and for anything else, such as a broken link
    qint64 size = 0;
    QDateTime modified;

    QString name() const { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
    bool operator==(const FolderEntry &) const = default;
};
