/*
 * Collects a server's details, tests them and closes with the entry only if the server was
 * reached. submit() splits the typed address into server and folder, builds the entry and starts a
 * check; the reply closes the page, or shows a toast and leaves the form open for another try.
 * Successive saves share one client pointer and one overlay, so a new save discards the previous
 * test before starting its own.
 */
#include "files/webdav/WebdavAddPage.h"

#include "files/webdav/WebdavRefusal.h"
#include "platform/webdav/WebdavClient.h"

#include <QPointer>

namespace {

constexpr int kTestTimeoutMs = 2000;

} // namespace

WebdavAddPage::WebdavAddPage(const ScreenContext &context, QObject *parent)
    : ServerFormPage(context, QStringLiteral("files/webdav/WebdavAddPageView.qml"), QStringLiteral("MyWebDav"), parent)
{
}

WebdavAddPage::WebdavAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent)
    : WebdavAddPage(context, parent)
{
    setProperty("name", stored.name.value_or(QString()));
    setProperty("address", stored.networkAddress.value_or(QString()));
    setProperty("userName", stored.userName.value_or(QString()));
    setProperty("password", stored.password.value_or(QString())); // the field itself stays empty
    // Moved last, because the lines above still read from stored.
    m_stored = std::move(stored);
}

WebdavAddPage::Address WebdavAddPage::formAddress(const QString &scheme, const QString &typed)
{
    QString url = typed.startsWith(QLatin1String("http")) ? typed : scheme + typed;
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    QString path;
    if (url.contains(QLatin1String("dav/"))) {
        const QStringList pieces = url.split(QStringLiteral("dav/"));
        url = pieces.at(0) + QStringLiteral("dav");
        path = QLatin1Char('/') + pieces.at(1);
    }
    return {url, path};
}

QString WebdavAddPage::nameHint() const
{
    return tr("Nullable");
}

QString WebdavAddPage::addressHint() const
{
    return tr("Example：192.168.0.122:5005 Or ") + QStringLiteral("nas.example.org/dav");
}

void WebdavAddPage::submit(const Filled &form)
{
    const Address formed = formAddress(scheme(), form.address);
    // Starting from the stored entry carries over whatever the form does not set.
    NetworkFolder entry = m_stored.value_or(NetworkFolder());
    entry.name = form.name.isEmpty() ? formed.url : form.name;
    entry.networkAddress = formed.url;
    // An edited entry keeps its folder unless the address names another.
    if (!m_stored || !formed.path.isEmpty())
        entry.path = formed.path;
    entry.userName = form.userName;
    entry.password = form.password;
    entry.protocol = QStringLiteral("Webdav");

    delete m_client; // a second Save forgets the first test
    m_client = new WebdavClient({formed.url, form.userName, form.password, WebdavOptions::utf8Headers(), kTestTimeoutMs,
                                 kTestTimeoutMs, kTestTimeoutMs},
                                this);
    m_overlay.release(); // the forgotten test never answers
    m_overlay.show();
    QPointer<WebdavClient> client(m_client);
    m_client->check(this, [this, client, entry](WebdavClient::Reach reach) {
        // Null when a later save deleted this client; the overlay then belongs to the newer test
        // and must not be released here.
        if (!client)
            return;
        m_overlay.release();
        // The user may have left the page while the server was answering.
        if (!isOpen())
            return;
        if (reach != WebdavClient::Reach::Reached) {
            context().toast(reach == WebdavClient::Reach::Refused ? WebdavRefusal::message() : tr("Connect Failed"));
            return;
        }
        close(QVariant::fromValue(entry));
    });
}

void WebdavAddPage::closing()
{
    // Leaving during a test would otherwise keep its overlay held, as only the reply or another
    // save releases it.
    m_overlay.release();
}
