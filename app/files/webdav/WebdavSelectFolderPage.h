#pragma once
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "models/NetworkFolder.h"
#include "platform/webdav/WebdavEntry.h"
#include "tool/EventBus.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class WebdavClient;

// The sub-folders of one folder of a server, to walk down or pick one as a source. A pick
// is announced to the server list, and every open folder screen closes on it.
class WebdavSelectFolderPage : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QString folderName READ folderName CONSTANT)
    // The ". . ." row that picks this folder itself (the server entry's own folder only).
    Q_PROPERTY(bool showsRoot READ showsRoot NOTIFY foldersChanged)
    Q_PROPERTY(QStringList names READ names NOTIFY foldersChanged)
public:
    WebdavSelectFolderPage(const ScreenContext &context, WebdavFolderArgs args, QObject *parent = nullptr);

    QString folderName() const { return m_args.name; }
    bool showsRoot() const { return m_args.root && m_listed; }
    QStringList names() const;
    const QList<WebdavEntry> &folders() const { return m_folders; }

    Q_INVOKABLE void openFolder(int index);
    Q_INVOKABLE void selectFolder(int index);
    Q_INVOKABLE void selectRoot();

Q_SIGNALS:
    void foldersChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void pick(const QString &path, const QString &name);
    void _listFolders();
    NetworkFolder server() const;
    void useServer(const NetworkFolder &edited);
    void takeServer(const NetworkFolder &edited);
    void followEdit(const NetworkFolder &before, const NetworkFolder &after);

    WebdavFolderArgs m_args;
    WebdavClient *m_client;
    QList<WebdavEntry> m_folders;
    bool m_listed = false; // read without a fault
    Subscription m_selected;
    Subscription m_accountEdited;
};
