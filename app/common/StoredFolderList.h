#pragma once
#include "common/SourceDirectory.h"
#include "models/NetworkFolder.h"

#include <QObject>
#include <QStringList>

class Screen;

// One of the stored source lists (SourceDirectory), as the source settings and the
// WebDAV server list edit it: read when the screen opens and again whenever it comes back
// to the top (a screen above may have changed the store: an account edited from the server
// list follows into every list), written back whole after every change. The record's menu
// (Rename, Delete, and Edit for a server's record) works the same on both screens.
class StoredFolderList : public QObject
{
    Q_OBJECT
public:
    StoredFolderList(Screen *owner, SourceDirectory::List which);

    // An unreadable list reads as empty; it stays stored until the first change.
    void read();
    // Takes what is stored now, if it differs; the focus stays where it was.
    void refresh();
    const QList<NetworkFolder> &folders() const { return m_folders; }
    QStringList names() const;
    // The record to focus after the last change; -1: the screen's add control.
    int focusIndex() const { return m_focusIndex; }

    void append(const NetworkFolder &folder);
    // Rename opens the rename screen; Delete removes at once, without asking.
    void openMenu(int index);
    // The server's form (WebDAV) or its sign-in (media server), filled from the record. A
    // saved edit takes the record's place, and every stored record of the same account
    // follows it (ServerRecords).
    void edit(int index);

Q_SIGNALS:
    void changed();
    void renamed(const NetworkFolder &before, const NetworkFolder &after); // after changed()
    void edited(const NetworkFolder &before, const NetworkFolder &after);  // after changed()

private:
    void rename(int index);
    void remove(int index);
    void store(QList<NetworkFolder> folders, int focusIndex);

    Screen *m_owner;
    SourceDirectory::List m_which;
    QList<NetworkFolder> m_folders;
    int m_focusIndex = -1;
    bool m_read = false;
};
