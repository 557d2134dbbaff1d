/*
 * Lists the sub-folders of one server folder through a WebdavClient and lets the user go deeper or
 * pick one. Screens at different depths hold no pointers to each other: a pick and an account edit
 * both travel over the event bus, with subscriptions that last from opened() to closing(). The
 * server data in m_args feeds the client, the deeper screens and the record that edits are matched
 * against, so takeServer() changes it and the client together.
 */
#include "files/webdav/WebdavSelectFolderPage.h"

#include "common/ScreenRegistry.h"
#include "common/ServerRecords.h"
#include "files/webdav/WebdavRefusal.h"
#include "platform/webdav/WebdavClient.h"
#include "tool/Events.h"

WebdavSelectFolderPage::WebdavSelectFolderPage(const ScreenContext &context, WebdavFolderArgs args, QObject *parent)
    : Screen(context, QStringLiteral("files/webdav/WebdavSelectFolderPageView.qml"), false, parent),
      m_args(std::move(args)),
      m_client(new WebdavClient(m_args.server, this))
{
}

QStringList WebdavSelectFolderPage::names() const
{
    QStringList out;
    for (const WebdavEntry &folder : m_folders)
        out.append(folder.name);
    return out;
}

void WebdavSelectFolderPage::opened()
{
    if (context().events) {
        m_selected = context().bus().subscribe<SelectNetworkFolderEvent>(
            [this](const SelectNetworkFolderEvent &) { close(); });
        m_accountEdited = context().bus().subscribe<ServerAccountEditedEvent>(
            [this](const ServerAccountEditedEvent &event) { followEdit(event.before, event.after); });
    }
    _listFolders();
}

void WebdavSelectFolderPage::_listFolders()
{
    m_client->readDir(m_args.path, this, [this](const WebdavListing &listing) {
        if (!isOpen())
            return;
        m_folders.clear();
        for (const WebdavEntry &entry : listing.entries) {
            if (entry.isDir)
                m_folders.append(entry);
        }
        // False after a failure, so showsRoot() hides the root row and selectRoot() does nothing.
        m_listed = !listing.failed;
        // Tested before failed, so a refusal leads to the edit form and not to the plain
        // connection toast.
        if (listing.refused)
            WebdavRefusal::offerEdit(this, server(), [this](const NetworkFolder &edited) { useServer(edited); });
        else if (listing.failed)
            context().toast(tr("Connection Error"));
        emit foldersChanged();
        // Set after a failure too, once the list has been replaced.
        setReady(true);
    });
}

NetworkFolder WebdavSelectFolderPage::server() const
{
    NetworkFolder server;
    server.name = m_args.name;
    server.networkAddress = m_args.server.address;
    server.userName = m_args.server.userName;
    server.password = m_args.server.password;
    server.protocol = QStringLiteral("Webdav");
    return server;
}

// The edited account, read again from this folder.
void WebdavSelectFolderPage::useServer(const NetworkFolder &edited)
{
    takeServer(edited);
    _listFolders();
}

void WebdavSelectFolderPage::takeServer(const NetworkFolder &edited)
{
    m_args.server.address = edited.networkAddress.value_or(QString());
    m_args.server.userName = edited.userName.value_or(QString());
    m_args.server.password = edited.password.value_or(QString());
    // The client was built from the old account, so it is replaced along with the data.
    delete m_client;
    m_client = new WebdavClient(m_args.server, this);
}

// The account was edited above this screen (from a deeper folder's refusal): the folders
// opened from here speak with the new one. What is listed here stays.
void WebdavSelectFolderPage::followEdit(const NetworkFolder &before, const NetworkFolder &after)
{
    // Skipped when the edit concerns another account, or when this screen already holds the new
    // credentials and needs no new client.
    if (!isOpen() || !ServerRecords::sameAccount(server(), before) || ServerRecords::sameCredentials(server(), after))
        return;
    takeServer(after);
}

void WebdavSelectFolderPage::closing()
{
    m_selected.cancel();
    m_accountEdited.cancel();
}

void WebdavSelectFolderPage::openFolder(int index)
{
    if (index < 0 || index >= m_folders.size())
        return;
    const WebdavEntry &folder = m_folders.at(index);
    // The deeper screen gets the account as it stands now, after any edit, and root as false, so
    // it offers no row for picking itself.
    context().open({QStringLiteral("WebdavSelectFolderPage"),
                    QVariant::fromValue(WebdavFolderArgs{m_args.server, folder.name, folder.path, false})});
}

void WebdavSelectFolderPage::selectFolder(int index)
{
    if (index >= 0 && index < m_folders.size())
        pick(m_folders.at(index).path, m_folders.at(index).name);
}

void WebdavSelectFolderPage::selectRoot()
{
    if (showsRoot())
        pick(m_args.path, m_args.name);
}

void WebdavSelectFolderPage::pick(const QString &path, const QString &name)
{
    // Nothing is closed here: this screen closes through its own subscription, as do the folder
    // screens beneath it.
    if (context().events)
        context().bus().publish(SelectNetworkFolderEvent{path, name});
}
