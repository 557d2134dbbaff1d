#pragma once
#include "common/Screen.h"
#include "common/SourceDirectory.h"
#include "common/SourceRoutes.h"
#include "common/StoredFolderList.h"
#include "models/NetworkFolder.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The sources of a library section (Movies or Music) as cards: add, rename, edit a server's
// account, delete, and choose the one the section uses. Opened from the home screen
// (origin "home": the chosen source opens in this screen's place) or from inside the section
// (any other origin: the choice is announced and the screen closes).
class SourceSettingPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString origin READ origin CONSTANT)
    Q_PROPERTY(QStringList names READ names NOTIFY sourcesChanged)
    // The card to focus after the list changed; -1 is the add button.
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY sourcesChanged)
    // The card of the source in use (the chosen one); -1 when none of them is.
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY chosenChanged)
public:
    virtual QString title() const = 0;
    QString origin() const { return m_origin; }
    MediaSection section() const { return m_section; }
    QList<NetworkFolder> sources() const { return m_list->folders(); }
    QStringList names() const { return m_list->names(); }
    int focusIndex() const { return m_list->focusIndex(); }
    int chosenIndex() const { return m_chosen ? int(m_list->folders().indexOf(*m_chosen)) : -1; }

    // The add button: a dialog of the kinds of source this section takes.
    Q_INVOKABLE void addSource();
    // A card's press and long press.
    Q_INVOKABLE void chooseSource(int index);
    Q_INVOKABLE void openSourceMenu(int index);

Q_SIGNALS:
    void sourcesChanged();
    void chosenChanged();

protected:
    struct AddEntry
    {
        QString protocol; // what the entry adds
        QString label;
    };

    SourceSettingPage(const ScreenContext &context, MediaSection section, QString origin, QObject *parent);
    // The add dialog's entries, top to bottom.
    virtual QList<AddEntry> addEntries() const = 0;
    static AddEntry webdavEntry();
    static AddEntry localFolderEntry();
    static AddEntry mediaServerEntry(const QString &kind); // "Emby" or "Jellyfin"

    void opened() override;

private:
    void _initAll();
    void rereadChosen();
    void _addSource(const QString &protocol);
    void _addLocalFolder();
    void _addWebdavFolder();
    void _addMediaServer(const QString &kind);
    void appendAdded(const QVariant &result);
    void followRename(const NetworkFolder &before, const NetworkFolder &after);
    void followEdit(const NetworkFolder &before, const NetworkFolder &after);
    void _openLocalFolder(const NetworkFolder &folder);
    SourceDirectory::Tell tellOnChoice() const;

    MediaSection m_section;
    QString m_origin;
    StoredFolderList *m_list;
    std::optional<NetworkFolder> m_chosen;
};
