#pragma once
#include "common/Screen.h"
#include "models/NetworkFolder.h"
#include "tool/EventBus.h"
#include "tool/OverlayHold.h"
#include "tool/Preferences.h"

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

    QList<NetworkFolder> entries() const { return m_entries; }
    QStringList names() const;
    int focusIndex() const { return m_focusIndex; }

    Q_INVOKABLE void addServer();
    Q_INVOKABLE void openEntry(int index);
    Q_INVOKABLE void openEntryMenu(int index);

Q_SIGNALS:
    void entriesChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void _renameEntry(int index);
    void _deleteEntry(int index);
    void _picked(const QString &path, const QString &name);
    void setEntries(QList<NetworkFolder> entries, int focusIndex);

    Preferences m_prefs;
    QList<NetworkFolder> m_entries;
    int m_focusIndex = -1;
    std::optional<NetworkFolder> m_picking; // the entry whose folders are open
    WebdavClient *m_client = nullptr;        // the one being tested, then browsed
    OverlayHold m_overlay;
    QTimer m_autoAdd;
    Subscription m_selected;
};
