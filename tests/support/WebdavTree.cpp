/*
 * Creates a fixed set of folders and small files below a root and returns the names of the root's
 * direct children. The returned list is spelled out by hand, so a change at the top level has to
 * be made there too.
 */
#include "WebdavTree.h"

#include <QDir>
#include <QFile>

namespace WebdavTree {

void writeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
}

QStringList write(const QString &root)
{
    QDir dir(root);
    // mkpath also makes missing parents, so the first entry yields three nested folders. Folders
    // come before files because writeFile() creates none and silently writes nothing when it
    // cannot open its path.
    for (const char *folder : {"Films #1/Season [2]/Extras", "Empty", "音乐 100%"})
        dir.mkpath(QString::fromUtf8(folder));
    const QList<QPair<const char *, qint64>> files{
        {"a #b%c [x] 中文.mkv", 11}, {"plain.txt", 3}, {".hidden.mkv", 5}, {"thumbs.db", 7},
        {"Films #1/inside.mp4", 4}, {"Films #1/Season [2]/deep?.mkv", 6}};
    for (const auto &[name, size] : files)
        writeFile(dir.filePath(QString::fromUtf8(name)), size);
    return {QStringLiteral("Films #1"), QStringLiteral("Empty"), QString::fromUtf8("音乐 100%"),
            QString::fromUtf8("a #b%c [x] 中文.mkv"), QStringLiteral("plain.txt"), QStringLiteral(".hidden.mkv"),
            QStringLiteral("thumbs.db")};
}

} // namespace WebdavTree
