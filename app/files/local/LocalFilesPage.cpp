/*
 * Reads a local folder in the background and opens what its rows stand for. The callback of
 * _loadFiles() stores the full listing in m_entities and the visible part in the row model.
 * openRow() indexes the visible rows: a folder leads to another browser, a file to _openFile(),
 * which picks a screen by kind and builds its list from m_entities.
 */
#include "files/local/LocalFilesPage.h"

#include "files/FileKinds.h"
#include "files/local/LocalListing.h"
#include "platform/system/PackageInstaller.h"
#include "tool/RunInBackground.h"

#include <QPointer>

// The base class is initialised before m_args, so it reads args while they are still whole; the
// move comes last.
LocalFilesPage::LocalFilesPage(const ScreenContext &context, LocalBrowseArgs args, QObject *parent)
    : FolderBrowserPage(context, QStringLiteral("files/FolderBrowserView.qml"), args.name, args.type,
                        args.sectionRoot, parent),
      m_args(std::move(args))
{
}

void LocalFilesPage::_loadFiles()
{
    // Path and type are captured by value, so the worker does not touch the page's members.
    runInBackground(
        this, [path = m_args.path, type = m_args.type] { return LocalListing::read(path, type); },
        [this](const LocalListing &listing) {
            // A page closed meanwhile keeps its lists as they were, but listed() below is called
            // all the same.
            if (isOpen()) {
                m_entities = listing.entities;
                rows()->setEntries(listing.ventities);
            }
            listed(listing.failed);
        });
}

void LocalFilesPage::openRow(int index)
{
    if (index < 0 || index >= ventities().size())
        return;
    const FolderEntry entry = ventities().at(index);
    if (entry.isDir) {
        context().open({QStringLiteral("LocalFilesPage"),
                        QVariant::fromValue(LocalBrowseArgs{entry.name(), entry.path, m_args.type, false})});
        return;
    }
    _openFile(entry.path);
}

// Hidden files stay out of the players' lists too: "._film.mkv" beside every film on
// disks written by some systems is no video, and a list entry that never plays stops the
// run from file to file.
QList<FolderFile> LocalFilesPage::listFiles() const
{
    QList<FolderFile> files;
    for (const FolderEntry &entry : m_entities) {
        if (!entry.isDir && !entry.name().startsWith(QLatin1Char('.')))
            files.append({entry.name(), entry.path});
    }
    return files;
}

void LocalFilesPage::_openFile(const QString &path)
{
    // A path without an extension ends here without a message; the toast below is for the
    // remaining files of no known kind.
    if (FileKinds::extensionOf(path).isEmpty())
        return;
    switch (FileKinds::kindOf(path)) {
    case FileKinds::Kind::Package: _installPackage(path); break;
    case FileKinds::Kind::Picture:
        // listFiles() uses entry.path as the location, so the chosen path is found in the list by
        // plain equality.
        context().open({QStringLiteral("PhotoSwiper"), QVariant::fromValue(FolderPlaylists::pictures(
                                                           listFiles(), path, QStringLiteral("local"), QString()))});
        break;
    case FileKinds::Kind::Video:
        context().open({QStringLiteral("FileVideoPlayer"),
                        QVariant::fromValue(FolderPlaylists::videos(listFiles(), path, &FileKinds::isLocalSubtitle, QString()))});
        break;
    case FileKinds::Kind::Audio:
        context().open({QStringLiteral("AudioPlayer"),
                        QVariant::fromValue(FolderPlaylists::audio(listFiles(), path, QString()))});
        break;
    case FileKinds::Kind::None: context().toast(tr("Not Support")); break;
    }
}

void LocalFilesPage::_installPackage(const QString &path)
{
    // The installer may answer after the page is deleted; the pointer is null then, so it is
    // tested before isOpen().
    QPointer<LocalFilesPage> self(this);
    PackageInstaller::current().installPackage(path, [self](const PackageInstaller::Result &result) {
        // A failure says nothing: the desktop has no installer to blame.
        if (self && self->isOpen() && result.success)
            self->context().toast(tr("Install Success"));
    });
}
