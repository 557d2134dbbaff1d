#pragma once
#include "common/RouteArgs.h"
#include "files/FolderBrowserPage.h"
#include "files/FolderEntryModel.h"
#include "files/FolderPlaylists.h"
#include "platform/webdav/WebdavEntry.h"
#include "tool/OverlayHold.h"

#include <QtQml/qqmlregistration.h>

class WebdavClient;

// One folder of a WebDAV server: its sub-folders and the files of the section's kind, in
// the server's order. Files open in the players and the photo viewer with the server's
// Basic credential; an installer package opens the download dialog. A refused account (in
// the listing, or while a file opens) is offered for editing; once edited, the folder is
// read again and every open browser of that account speaks with the new one, whichever
// screen the account was edited from.
class NetworkFilesPage : public FolderBrowserPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
public:
    NetworkFilesPage(const ScreenContext &context, WebdavBrowseArgs args, QObject *parent = nullptr);

    const WebdavBrowseArgs &args() const { return m_args; }
    const QList<WebdavEntry> &entities() const { return m_entities; }
    const QList<WebdavEntry> &ventities() const { return m_ventities; }
    WebdavClient *client() const { return m_client; }

    void openRow(int index) override;

    static WebdavOptions serverOf(const WebdavBrowseArgs &args);
    // The account this browser speaks with, as a server record.
    NetworkFolder account() const;

protected:
    void opened() override;
    void closing() override;
    void _loadFiles() override;

private:
    void _openFile(const WebdavEntry &entry);
    void refused();
    void followEdit(const NetworkFolder &before, const NetworkFolder &after);
    void readAgain();
    void watchOpened();
    void useAccount(const NetworkFolder &account);
    QList<FolderFile> listFiles() const;

    WebdavBrowseArgs m_args;
    WebdavClient *m_client;
    QList<WebdavEntry> m_entities;
    QList<WebdavEntry> m_ventities;
    OverlayHold m_reading; // a reading again after the account was edited
    bool m_refused = false;   // the last listing was turned away
    bool m_readAgain = false; // the account was edited while this browser lay covered
    Subscription m_accountEdited;
};
