#pragma once
#include "platform/pickers/ChooserEntry.h"

#include <QCoreApplication>
#include <QStringList>

// The places a chooser starts from: home, the user's folders that exist, the drives, the
// caller's start folder and the last folder used, each once. Reads the disk: runs on a worker.
class ChooserPlaces
{
    Q_DECLARE_TR_FUNCTIONS(ChooserPlaces)
public:
    static ChooserEntries collect(const QString &startDirectory, const QString &lastFolder);

    // Drives under `roots`: the mounted volumes among `mountPoints` below a root, and each
    // root's own sub-folders (a mount point made by hand, or a user's folder of mounts).
    static ChooserEntries drives(const QStringList &roots, const QStringList &mountPoints);
    static QStringList driveRoots(); // /media, /run/media, /mnt
    static QStringList mountedVolumes();
};
