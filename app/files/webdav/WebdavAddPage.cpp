#include "files/webdav/WebdavAddPage.h"

#include "common/Navigator.h"
#include "components/ChoiceDialog.h"
#include "models/NetworkFolder.h"
#include "platform/webdav/WebdavClient.h"

#include <QPointer>

namespace {

constexpr int kTestTimeoutMs = 2000;

} // namespace

WebdavAddPage::WebdavAddPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("files/webdav/WebdavAddPageView.qml"), false, parent)
{
    setReady(true);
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

void WebdavAddPage::setScheme(const QString &scheme)
{
    if (m_scheme == scheme)
        return;
    m_scheme = scheme;
    emit formChanged();
}

void WebdavAddPage::chooseScheme()
{
    if (!navigator())
        return;
    navigator()->push(new ChoiceDialog(context(), {{QStringLiteral("http://"), QStringLiteral("http"), QStringLiteral("schemeHttp")},
                                                   {QStringLiteral("https://"), QStringLiteral("https"), QStringLiteral("schemeHttps")}}),
                      [this](const QVariant &result) {
                          const QString chosen = ChoiceDialog::choiceOf(result);
                          if (!chosen.isEmpty())
                              setScheme(chosen);
                      });
}

void WebdavAddPage::save()
{
    const QString address = m_address.trimmed();
    const QString userName = m_userName.trimmed();
    const QString password = m_password.trimmed();
    QString name = m_name.trimmed();
    if (address.isEmpty()) {
        context().toast(tr("Url Can Not Be Null"));
        return;
    }
    const Address formed = formAddress(m_scheme, address);
    if (userName.isEmpty()) {
        context().toast(tr("UserName Can Not Be Null"));
        return;
    }
    if (password.isEmpty()) {
        context().toast(tr("Password Can Not Be Null"));
        return;
    }
    if (name.isEmpty())
        name = formed.url;

    NetworkFolder entry;
    entry.name = name;
    entry.networkAddress = formed.url;
    entry.path = formed.path;
    entry.userName = userName;
    entry.password = password;
    entry.protocol = QStringLiteral("Webdav");

    delete m_client; // a second Save forgets the first test
    m_client = new WebdavClient({formed.url, userName, password, WebdavOptions::utf8Headers(), kTestTimeoutMs,
                                 kTestTimeoutMs, kTestTimeoutMs},
                                this);
    m_overlay.release(); // the forgotten test never answers
    m_overlay.show();
    QPointer<WebdavClient> client(m_client);
    m_client->ping(this, [this, client, entry](bool ok) {
        if (!client)
            return;
        m_overlay.release();
        if (!isOpen())
            return;
        if (!ok) {
            context().toast(tr("Connect Failed"));
            return;
        }
        close(QVariant::fromValue(entry));
    });
}

void WebdavAddPage::closing()
{
    m_overlay.release();
}
