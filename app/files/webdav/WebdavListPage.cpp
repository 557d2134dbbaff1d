/*
 * Lets the user choose a stored WebDAV server and closes with a copy of its entry pointed at a
 * folder picked on it. Opening an entry first tests the connection; only a reached server leads to
 * the folder screen, whose choice comes back as an event on the bus rather than as that screen's
 * result. The entry and index remembered in between tie the event to the server it belongs to. A
 * newly added server goes straight through the same test.
 */
#include "files/webdav/WebdavListPage.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "common/StoredFolderList.h"
#include "files/webdav/WebdavRefusal.h"
#include "platform/webdav/WebdavClient.h"
#include "tool/Events.h"

#include <QPointer>

namespace {

constexpr int kOpenTimeoutMs = 8000;

} // namespace

WebdavListPage::WebdavListPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("files/webdav/WebdavListPageView.qml"), false, parent),
      m_list(new StoredFolderList(this, SourceDirectory::List::WebdavServers))
{
    connect(m_list, &StoredFolderList::changed, this, &WebdavListPage::entriesChanged);
    // An empty list leads to the add form by itself after half a second, unless another screen has
    // come on top by then.
    m_autoAdd.setSingleShot(true);
    m_autoAdd.setInterval(500);
    connect(&m_autoAdd, &QTimer::timeout, this, [this] {
        if (isTop())
            addServer();
    });
}

void WebdavListPage::opened()
{
    if (context().events) {
        m_selected = context().bus().subscribe<SelectNetworkFolderEvent>(
            [this](const SelectNetworkFolderEvent &event) { _picked(event.path, event.name); });
    }
    m_list->read();
    setReady(true);
    if (m_list->folders().isEmpty())
        m_autoAdd.start();
}

void WebdavListPage::closing()
{
    m_selected.cancel();
    m_autoAdd.stop();
    m_overlay.release();
}

void WebdavListPage::addServer()
{
    // Adding by hand within the half second must not let the timer ask for a second form.
    m_autoAdd.stop();
    if (m_list->folders().size() >= kMaxEntries) {
        context().toast(tr("Limit 50"));
        return;
    }
    context().open({QStringLiteral("WebdavAddPage"), {}}, [this](const QVariant &result) {
        // A result of any other type, such as an empty one, adds nothing.
        if (result.metaType() != QMetaType::fromType<NetworkFolder>() || !isOpen())
            return;
        m_list->append(result.value<NetworkFolder>());
        openEntry(int(m_list->folders().size()) - 1);
    });
}

void WebdavListPage::openEntry(int index)
{
    if (index < 0 || index >= m_list->folders().size())
        return;
    // A copy, because the list can be edited or read again before the server answers.
    const NetworkFolder entry = m_list->folders().at(index);
    // Deleting the previous client also clears the guarded pointer its callback holds, so a late
    // answer for an earlier entry cannot open a folder screen.
    delete m_client;
    m_client = new WebdavClient({entry.networkAddress.value_or(QString()), entry.userName.value_or(QString()),
                                 entry.password.value_or(QString()), WebdavOptions::utf8Headers(), kOpenTimeoutMs,
                                 kOpenTimeoutMs, kOpenTimeoutMs},
                                this);
    m_overlay.release(); // the forgotten test never answers
    m_overlay.show();
    QPointer<WebdavClient> client(m_client);
    m_client->check(this, [this, client, entry, index](WebdavClient::Reach reach) {
        m_overlay.release();
        if (!client || !isTop())
            return; // the user left, or opened another entry, while the server answered
        if (reach == WebdavClient::Reach::Refused) {
            WebdavRefusal::offer(this, [this, index] { m_list->edit(index); });
            return;
        }
        if (reach != WebdavClient::Reach::Reached) {
            context().toast(tr("Connect Failed"));
            return;
        }
        m_picking = entry;
        m_pickingIndex = index;
        context().open({QStringLiteral("WebdavSelectFolderPage"),
                        QVariant::fromValue(WebdavFolderArgs{client->options(), entry.name.value_or(QString()),
                                                             entry.path.value_or(QString()), true})});
    });
}

void WebdavListPage::openEntryMenu(int index)
{
    m_list->openMenu(index);
}

// The folder screens close themselves on the same event; this screen follows a moment
// later with the server entry pointed at the picked folder. The stored list keeps the
// server as it was.
void WebdavListPage::_picked(const QString &path, const QString &name)
{
    // The event counts only after a folder screen was opened from here, as the bus may carry picks
    // made elsewhere.
    if (!m_picking || !isOpen())
        return;
    NetworkFolder folder = *m_picking;
    // The account may have been edited from a folder screen meanwhile: the stored entry has it.
    m_list->read();
    // The fresh read may have shortened the list; if the index no longer fits, the remembered
    // address and account stay in use.
    if (m_pickingIndex >= 0 && m_pickingIndex < m_list->folders().size()) {
        const NetworkFolder &stored = m_list->folders().at(m_pickingIndex);
        folder.networkAddress = stored.networkAddress;
        folder.userName = stored.userName;
        folder.password = stored.password;
    }
    folder.name = name;
    folder.path = path;
    folder.protocol = QStringLiteral("Webdav");
    // Cleared before the delayed close, so a second event within those 100 ms is ignored.
    m_picking.reset();
    QPointer<WebdavListPage> self(this);
    QTimer::singleShot(100, this, [self, folder] {
        if (self && self->isOpen())
            self->close(QVariant::fromValue(folder));
    });
}
