#include "files/webdav/WebdavListPage.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "components/RenameDeleteDialog.h"
#include "common/Navigator.h"
#include "platform/webdav/WebdavClient.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr int kOpenTimeoutMs = 8000;

} // namespace

WebdavListPage::WebdavListPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("files/webdav/WebdavListPageView.qml"), false, parent), m_prefs(context.prefs)
{
    m_autoAdd.setSingleShot(true);
    m_autoAdd.setInterval(500);
    connect(&m_autoAdd, &QTimer::timeout, this, [this] {
        if (isTop())
            addServer();
    });
}

QStringList WebdavListPage::names() const
{
    QStringList out;
    for (const NetworkFolder &entry : m_entries)
        out.append(entry.name.value_or(QString()));
    return out;
}

void WebdavListPage::opened()
{
    if (context().events) {
        m_selected = context().bus().subscribe<SelectNetworkFolderEvent>(
            [this](const SelectNetworkFolderEvent &event) { _picked(event.path, event.name); });
    }
    const auto stored = NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav);
    // An unreadable list shows as empty; it is only replaced once the user adds a server.
    if (!stored)
        qWarning() << "the stored WebDAV servers cannot be read";
    m_entries = stored.value_or(QList<NetworkFolder>());
    setReady(true);
    emit entriesChanged();
    if (m_entries.isEmpty())
        m_autoAdd.start();
}

void WebdavListPage::closing()
{
    m_selected.cancel();
    m_autoAdd.stop();
    m_overlay.release();
}

void WebdavListPage::setEntries(QList<NetworkFolder> entries, int focusIndex)
{
    m_entries = std::move(entries);
    NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersWebdav, m_entries);
    m_focusIndex = std::clamp(focusIndex, -1, int(m_entries.size()) - 1);
    emit entriesChanged();
}

void WebdavListPage::addServer()
{
    m_autoAdd.stop();
    if (m_entries.size() >= kMaxEntries) {
        context().toast(tr("Limit 50"));
        return;
    }
    context().open({QStringLiteral("WebdavAddPage"), {}}, [this](const QVariant &result) {
        if (result.metaType() != QMetaType::fromType<NetworkFolder>() || !isOpen())
            return;
        QList<NetworkFolder> entries = m_entries;
        entries.append(result.value<NetworkFolder>());
        setEntries(entries, int(entries.size()) - 1);
        openEntry(int(m_entries.size()) - 1);
    });
}

void WebdavListPage::openEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    const NetworkFolder entry = m_entries.at(index);
    delete m_client;
    m_client = new WebdavClient({entry.networkAddress.value_or(QString()), entry.userName.value_or(QString()),
                                 entry.password.value_or(QString()), WebdavOptions::utf8Headers(), kOpenTimeoutMs,
                                 kOpenTimeoutMs, kOpenTimeoutMs},
                                this);
    m_overlay.release(); // the forgotten test never answers
    m_overlay.show();
    QPointer<WebdavClient> client(m_client);
    m_client->ping(this, [this, client, entry](bool ok) {
        m_overlay.release();
        if (!client || !isTop())
            return; // the user left, or opened another entry, while the server answered
        if (!ok) {
            context().toast(tr("Connect Failed"));
            return;
        }
        m_picking = entry;
        context().open({QStringLiteral("WebdavSelectFolderPage"),
                        QVariant::fromValue(WebdavFolderArgs{client->options(), entry.name.value_or(QString()),
                                                             entry.path.value_or(QString()), true})});
    });
}

void WebdavListPage::openEntryMenu(int index)
{
    if (!navigator() || index < 0 || index >= m_entries.size())
        return;
    navigator()->push(new RenameDeleteDialog(context()), [this, index](const QVariant &result) {
        switch (RenameDeleteDialog::actionOf(result)) {
        case RenameDeleteDialog::Action::Rename: _renameEntry(index); break;
        case RenameDeleteDialog::Action::Delete: _deleteEntry(index); break;
        case RenameDeleteDialog::Action::None: break;
        }
    });
}

void WebdavListPage::_renameEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    context().open({QStringLiteral("WebdavEditPage"), QVariant::fromValue(m_entries.at(index))},
                   [this, index](const QVariant &result) {
                       if (result.metaType() != QMetaType::fromType<NetworkFolder>() || index >= m_entries.size())
                           return;
                       QList<NetworkFolder> entries = m_entries;
                       entries[index] = result.value<NetworkFolder>();
                       setEntries(entries, index);
                   });
}

void WebdavListPage::_deleteEntry(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    QList<NetworkFolder> entries = m_entries;
    entries.removeAt(index);
    setEntries(entries, index);
}

// The folder screens close themselves on the same event; this screen follows a moment
// later with the server entry pointed at the picked folder. The stored list keeps the
// server as it was.
void WebdavListPage::_picked(const QString &path, const QString &name)
{
    if (!m_picking || !isOpen())
        return;
    NetworkFolder folder = *m_picking;
    folder.name = name;
    folder.path = path;
    folder.protocol = QStringLiteral("Webdav");
    m_picking.reset();
    QPointer<WebdavListPage> self(this);
    QTimer::singleShot(100, this, [self, folder] {
        if (self && self->isOpen())
            self->close(QVariant::fromValue(folder));
    });
}
