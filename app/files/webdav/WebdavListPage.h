#pragma once
#include "common/Screen.h"
#include "common/StoredFolderList.h"
#include "models/NetworkFolder.h"
#include "tool/EventBus.h"
#include "tool/OverlayHold.h"

#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class WebdavClient;

// The stored WebDAV servers: add, rename, delete, and open one to pick a folder of it. The
// screen closes with the picked folder as a source record (server address and credentials,
// the folder's name and path), or with nothing on Back.
class WebdavListPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList names READ names NOTIFY entriesChanged)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY entriesChanged)
public:
    static constexpr int kMaxEntries = 50;

    explicit WebdavListPage(const ScreenContext &context, QObject *parent = nullptr);

    QList<NetworkFolder> entries() const { return m_list->folders(); }
    QStringList names() const { return m_list->names(); }
    int focusIndex() const { return m_list->focusIndex(); }

    Q_INVOKABLE void addServer();
    Q_INVOKABLE void openEntry(int index);
    Q_INVOKABLE void openEntryMenu(int index);

Q_SIGNALS:
    void entriesChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void _picked(const QString &path, const QString &name);

    StoredFolderList *m_list;
    std::optional<NetworkFolder> m_picking; // the entry whose folders are open
    int m_pickingIndex = -1;
    WebdavClient *m_client = nullptr;        // the one being tested, then browsed
    OverlayHold m_overlay;
    QTimer m_autoAdd;
    Subscription m_selected;
};
