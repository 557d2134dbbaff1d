#pragma once
#include "common/RouteArgs.h"
#include "files/FolderBrowserPage.h"
#include "files/FolderEntry.h"
#include "files/FolderEntryModel.h"
#include "files/FolderPlaylists.h"

#include <QtQml/qqmlregistration.h>

// One folder of the local disk: its sub-folders and the files of the section's kind, each
// opened in what suits it (a browser of the sub-folder, a player, the photo viewer).
class LocalFilesPage : public FolderBrowserPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    LocalFilesPage(const ScreenContext &context, LocalBrowseArgs args, QObject *parent = nullptr);

    const LocalBrowseArgs &args() const { return m_args; }
    const QList<FolderEntry> &entities() const { return m_entities; }
    const QList<FolderEntry> &ventities() const { return rows()->entries(); }

    void openRow(int index) override;

protected:
    void _loadFiles() override;

private:
    void _openFile(const QString &path);
    void _installPackage(const QString &path);
    QList<FolderFile> listFiles() const;

    LocalBrowseArgs m_args;
    QList<FolderEntry> m_entities;
};
