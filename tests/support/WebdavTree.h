#pragma once
#include <QString>
#include <QStringList>

// The folder tree the WebDAV tests serve: names that need encoding (blanks, "#", "%",
// brackets, Chinese), hidden and ".db" files, an empty folder, and folders two levels deep.
namespace WebdavTree {

// Writes the tree into root; small text files stand in for media unless the caller adds
// real ones. Returns the names of root's children as a server should list them.
QStringList write(const QString &root);

// A file of the given size in bytes.
void writeFile(const QString &path, qint64 size);

} // namespace WebdavTree
