#include "files/network/NetworkFilesPage.h"

#include "common/Navigator.h"
#include "common/ServerRecords.h"
#include "files/FileKinds.h"
#include "files/webdav/WebdavRefusal.h"

#include <QPointer>
#include "platform/webdav/WebdavClient.h"

namespace {

// Browsing waits longer than the add screen's connection test, but never for good.
constexpr int kConnectMs = 10000;
constexpr int kReceiveMs = 20000;

bool isShown(const WebdavEntry &entry, const QString &type)
{
    if (entry.name.startsWith(QLatin1Char('.')) || entry.name.endsWith(QLatin1String(".db")))
        return false;
    // Folders pass whatever the section's type; the kind matters for files alone.
    return entry.isDir || FileKinds::listedIn(type, entry.name);
}

FolderEntry rowOf(const WebdavEntry &entry)
{
    // FolderEntry::name() takes what follows the last "/", so "/films/new/" would give an empty
    // title, while "/films/new" gives "new".
    QString path = entry.path;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return {path, entry.isDir, !entry.isDir, entry.size, entry.modified};
}

} // namespace

NetworkFilesPage::NetworkFilesPage(const ScreenContext &context, WebdavBrowseArgs args, QObject *parent)
    : FolderBrowserPage(context, QStringLiteral("files/FolderBrowserView.qml"), args.name, args.type,
                        args.sectionRoot, parent),
      m_args(std::move(args)),
      m_client(new WebdavClient(serverOf(m_args), this))
{
    connect(this, &Screen::isTopChanged, this, [this] {
        if (isTop() && m_readAgain)
            readAgain();
    });
}

void NetworkFilesPage::opened()
{
    if (context().events) {
        m_accountEdited = context().bus().subscribe<ServerAccountEditedEvent>(
            [this](const ServerAccountEditedEvent &event) { followEdit(event.before, event.after); });
    }
    FolderBrowserPage::opened();
}

void NetworkFilesPage::closing()
{
    m_accountEdited.cancel();
    FolderBrowserPage::closing();
}

WebdavOptions NetworkFilesPage::serverOf(const WebdavBrowseArgs &args)
{
    HttpHeaders headers;
    for (auto it = args.headers.cbegin(); it != args.headers.cend(); ++it)
        headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
    return {args.networkAddress, args.userName, args.password, headers, kConnectMs, kConnectMs, kReceiveMs};
}

NetworkFolder NetworkFilesPage::account() const
{
    NetworkFolder account;
    account.name = m_args.name;
    account.networkAddress = m_args.networkAddress;
    account.userName = m_args.userName;
    account.password = m_args.password;
    account.protocol = QStringLiteral("Webdav");
    return account;
}

void NetworkFilesPage::_loadFiles()
{
    m_client->readDir(m_args.path, this, [this](const WebdavListing &listing) {
        m_reading.release();
        m_refused = listing.refused;
        if (isOpen()) {
            m_entities = listing.entries;
            m_ventities.clear();
            QList<FolderEntry> shown;
            for (const WebdavEntry &entry : listing.entries) {
                if (isShown(entry, type())) {
                    m_ventities.append(entry);
                    shown.append(rowOf(entry));
                }
            }
            rows()->setEntries(shown);
        }
        listed(listing.failed && !listing.refused);
        if (listing.refused && isOpen())
            refused();
    });
}

void NetworkFilesPage::refused()
{
    // The other browsers of the account follow the edit as it is told (followEdit).
    WebdavRefusal::offerEdit(this, account(), [this](const NetworkFolder &edited) {
        useAccount(edited);
        readAgain();
    });
}

// An account edited elsewhere (the server list, another browser): a folder it was refused
// is read again with the new one, once this browser shows; a covered one would take the
// focus and raise the loading overlay over the screen in use.
void NetworkFilesPage::followEdit(const NetworkFolder &before, const NetworkFolder &after)
{
    if (!isOpen() || !ServerRecords::sameAccount(account(), before) || ServerRecords::sameCredentials(account(), after))
        return;
    useAccount(after);
    if (!m_refused)
        return;
    m_readAgain = true;
    if (isTop())
        readAgain();
}

void NetworkFilesPage::readAgain()
{
    m_readAgain = false;
    setReady(false); // ready again once listed: the first row takes the focus
    m_reading.show();
    _loadFiles();
}

void NetworkFilesPage::useAccount(const NetworkFolder &account)
{
    // A field absent from the record becomes empty rather than keeping its old value. Path and
    // headers stay, so the browser remains in its folder.
    m_args.networkAddress = account.networkAddress.value_or(QString());
    m_args.userName = account.userName.value_or(QString());
    m_args.password = account.password.value_or(QString());
    // The client was built with the old account's options, so it is replaced. A pointer taken from
    // client() earlier must not be used after this.
    delete m_client;
    m_client = new WebdavClient(serverOf(m_args), this);
}

void NetworkFilesPage::openRow(int index)
{
    if (index < 0 || index >= m_ventities.size())
        return;
    const WebdavEntry entry = m_ventities.at(index);
    if (!entry.isDir) {
        _openFile(entry);
        return;
    }
    // The copy hands the sub-folder the account, headers and type as they are now, edits included.
    WebdavBrowseArgs args = m_args;
    args.name = entry.name;
    args.path = entry.path;
    args.sectionRoot = false;
    context().open({QStringLiteral("NetworkFilesPage"), QVariant::fromValue(args)});
}

// As in local folders, hidden files stay out of the players' lists.
QList<FolderFile> NetworkFilesPage::listFiles() const
{
    QList<FolderFile> files;
    for (const WebdavEntry &entry : m_entities) {
        if (!entry.isDir && !entry.name.startsWith(QLatin1Char('.')))
            files.append({entry.name, m_client->urlOf(entry.path)});
    }
    return files;
}

// The players only see that a file failed to open. Asked alongside, the server tells a
// refused account, which closes the player and offers the edit here, where it is mended.
void NetworkFilesPage::watchOpened()
{
    // This must run right after the open() call, as it takes the top screen for the one just
    // opened. If this page is still on top, there is nothing to watch.
    QPointer<Screen> opened(navigator() ? navigator()->top() : nullptr);
    if (!opened || opened == this)
        return;
    m_client->check(this, [this, opened](WebdavClient::Reach reach) {
        if (reach != WebdavClient::Reach::Refused || !isOpen())
            return;
        // The screen may be gone by the time the server answers, and the pointer is null then; the
        // edit is offered either way.
        if (opened)
            opened->close();
        refused();
    });
}

void NetworkFilesPage::_openFile(const WebdavEntry &entry)
{
    // listFiles() makes its locations with the same urlOf(), so the chosen file can be found among
    // them by equality.
    const QString url = m_client->urlOf(entry.path);
    const QString credential = m_client->credential();
    // Only ".apk" as written is a package here; "Setup.APK" is of no known kind.
    if (entry.path.endsWith(QLatin1String(".apk"))) {
        // Packages are dealt with before the switch, whose Package case opens nothing.
        context().open({QStringLiteral("InstallDialog"), QVariant::fromValue(InstallArgs{url, credential})});
        watchOpened();
        return;
    }
    switch (FileKinds::kindOf(entry.name)) {
    case FileKinds::Kind::Picture:
        context().open({QStringLiteral("PhotoSwiper"), QVariant::fromValue(FolderPlaylists::pictures(
                                                           listFiles(), url, QStringLiteral("net"), credential))});
        break;
    case FileKinds::Kind::Video:
        context().open({QStringLiteral("FileVideoPlayer"), QVariant::fromValue(FolderPlaylists::videos(
                                                               listFiles(), url, &FileKinds::isNetworkSubtitle, credential))});
        break;
    case FileKinds::Kind::Audio:
        context().open({QStringLiteral("AudioPlayer"),
                        QVariant::fromValue(FolderPlaylists::audio(listFiles(), url, credential))});
        break;
    case FileKinds::Kind::Package:
    // Returning instead of breaking skips watchOpened(), because no screen was opened.
    case FileKinds::Kind::None: return; // unlike local folders, no message
    }
    watchOpened();
}
