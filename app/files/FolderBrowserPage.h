#pragma once
#include "common/Screen.h"
#include "common/SourceRoutes.h"
#include "files/FolderEntryModel.h"
#include "tool/EventBus.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

struct NetworkFolder;

// What every folder browser shares, whatever holds the folder: the title, the rows the view
// opens, and as a section's first screen the switch of source and following a change of
// source (the browser then gives its place to the new source's screen).
class FolderBrowserPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString folderName READ folderName CONSTANT)
    Q_PROPERTY(bool sectionRoot READ sectionRoot CONSTANT)
    Q_PROPERTY(FolderEntryModel *rows READ rows CONSTANT)
public:
    QString folderName() const { return m_folderName; }
    bool sectionRoot() const { return m_sectionRoot; }
    QString type() const { return m_type; }
    FolderEntryModel *rows() const { return m_rows; }
    bool leadsToPlayback() const override { return true; }

    // A row of the view: a sub-folder opens a browser of it, a file what suits it.
    Q_INVOKABLE virtual void openRow(int index) = 0;
    // The title bar's switch of source: the section's source settings, as from inside it.
    Q_INVOKABLE void switchSource();

protected:
    FolderBrowserPage(const ScreenContext &context, const QString &viewSource, QString folderName, QString type,
                      bool sectionRoot, QObject *parent);

    void opened() override;
    void closing() override;
    // Starts reading the folder; the overlay is up until the page calls listed().
    virtual void _loadFiles() = 0;
    void listed(bool failed);

private:
    void _changeSource(const NetworkFolder &folder, MediaSection section);

    FolderEntryModel *m_rows;
    QString m_folderName;
    QString m_type;
    bool m_sectionRoot;
    OverlayHold m_overlay;
    Subscription m_movieLine;
    Subscription m_musicLine;
};
