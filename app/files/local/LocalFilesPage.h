#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "common/SourceRoutes.h"
#include "files/local/LocalEntry.h"
#include "files/local/LocalEntryModel.h"
#include "tool/EventBus.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

struct NetworkFolder;

// One folder of the local disk: its sub-folders and the files of the section's kind, each
// opened in what suits it (a browser of the sub-folder, a player, the photo viewer). As a
// section's first screen it offers the switch of source and follows a change of source.
class LocalFilesPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString folderName READ folderName CONSTANT)
    Q_PROPERTY(bool sectionRoot READ sectionRoot CONSTANT)
    Q_PROPERTY(LocalEntryModel *rows READ rows CONSTANT)
public:
    LocalFilesPage(const ScreenContext &context, LocalBrowseArgs args, QObject *parent = nullptr);

    const LocalBrowseArgs &args() const { return m_args; }
    QString folderName() const { return m_args.name; }
    bool sectionRoot() const { return m_args.sectionRoot; }
    LocalEntryModel *rows() const { return m_rows; }
    const QList<LocalEntry> &entities() const { return m_entities; }
    const QList<LocalEntry> &ventities() const { return m_rows->entries(); }

    Q_INVOKABLE void openRow(int index);
    // The title bar's switch of source: the section's source settings, as from inside it.
    Q_INVOKABLE void switchSource();

protected:
    void opened() override;
    void closing() override;

private:
    void _initAll();
    void _loadFiles();
    void _openFile(const QString &path);
    void _playVideo(const QString &path);
    void _playAudio(const QString &path);
    void _showPictures(const QString &path);
    void _installPackage(const QString &path);
    void _changeSource(const NetworkFolder &folder, MediaSection section);
    static bool joinsLists(const LocalEntry &entry);

    LocalBrowseArgs m_args;
    QList<LocalEntry> m_entities;
    LocalEntryModel *m_rows;
    OverlayHold m_overlay;
    Subscription m_movieLine;
    Subscription m_musicLine;
};
