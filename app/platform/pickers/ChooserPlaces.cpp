/*
 * Builds the list of starting places by offering candidates in a fixed order to addPlace, which
 * drops missing folders and repeats, so the name offered first wins. Drives are found by combining
 * the mounted volumes with the sub-folders of a few mount roots. No state is kept between calls:
 * the disk is read afresh.
 */
#include "platform/pickers/ChooserPlaces.h"

#include "platform/pickers/ChooserListing.h"
#include "platform/system/AppDirectories.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace {

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString nameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

// Adds a place unless its folder is missing or already listed.
void addPlace(ChooserEntries &places, const QString &name, const QString &path)
{
    if (!isFolder(path))
        return;
    // Made absolute and cleaned so that "/data/Music/" and "/data/Music" count as one place.
    // Symbolic links are not resolved, so a link and its target can both be listed.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const ChooserEntry &place : places) {
        if (place.path == clean)
            return;
    }
    places.append({ChooserEntry::Kind::Place, name, clean, clean});
}

} // namespace

ChooserEntries ChooserPlaces::collect(const QString &startDirectory, const QString &lastFolder)
{
    ChooserEntries places;
    addPlace(places, tr("Home"), QDir::homePath());
    const struct
    {
        QStandardPaths::StandardLocation location;
        QString name;
    } userFolders[] = {
        {QStandardPaths::DesktopLocation, tr("Desktop")},
        {QStandardPaths::DocumentsLocation, tr("Documents")},
        {QStandardPaths::MusicLocation, tr("Music")},
        {QStandardPaths::MoviesLocation, tr("Videos")},
        {QStandardPaths::PicturesLocation, tr("Pictures")},
        {QStandardPaths::DownloadLocation, tr("Downloads")},
    };
    for (const auto &folder : userFolders) {
        // The program's documents folder may be set apart from the desktop's.
        const QString path = folder.location == QStandardPaths::DocumentsLocation
                                 ? AppDirectories::documents()
                                 : QStandardPaths::writableLocation(folder.location);
        addPlace(places, folder.name, path);
    }
    // drives returns entries without a detail line; addPlace rebuilds each one with its path as
    // the detail and skips those already listed as user folders.
    for (const ChooserEntry &drive : drives(driveRoots(), mountedVolumes()))
        addPlace(places, drive.name, drive.path);
    addPlace(places, nameOf(startDirectory), startDirectory);
    // A last folder that is already listed keeps its earlier name and gets no "Last Used" row. An
    // empty one is dropped by addPlace, whatever its label.
    addPlace(places, tr("Last Used: %1").arg(nameOf(lastFolder)), lastFolder);
    return places;
}

ChooserEntries ChooserPlaces::drives(const QStringList &roots, const QStringList &mountPoints)
{
    ChooserEntries found;
    for (const QString &root : roots) {
        // The closing slash keeps "/mnt2/disk" from counting as below "/mnt", and leaves out a
        // volume mounted on the root itself.
        const QString prefix = QDir::cleanPath(root) + QLatin1Char('/');
        ChooserEntries underRoot;
        for (const QString &mount : mountPoints) {
            if (mount.startsWith(prefix))
                underRoot.append({ChooserEntry::Kind::Place, nameOf(mount), QDir::cleanPath(mount), {}});
        }
        // A volume at "/mnt/disk" is found by both loops; the path check further down keeps one. A
        // root that does not exist adds nothing here.
        for (const QFileInfo &sub : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            underRoot.append({ChooserEntry::Kind::Place, sub.fileName(), QDir::cleanPath(sub.absoluteFilePath()), {}});
        // Path order puts "/run/media/user" ahead of "/run/media/user/USB". Sorting per root keeps
        // the roots themselves in the order given.
        std::sort(underRoot.begin(), underRoot.end(),
                  [](const ChooserEntry &a, const ChooserEntry &b) { return a.path < b.path; });
        for (const ChooserEntry &entry : underRoot) {
            // Compared with everything found so far, not just this root's entries, so overlapping
            // roots give no repeats.
            if (std::none_of(found.cbegin(), found.cend(), [&entry](const ChooserEntry &e) { return e.path == entry.path; }))
                found.append(entry);
        }
    }
    return found;
}

QStringList ChooserPlaces::driveRoots()
{
    return {QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
}

QStringList ChooserPlaces::mountedVolumes()
{
    QStringList paths;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            paths.append(volume.rootPath());
    }
    return paths;
}
