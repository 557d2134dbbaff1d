#include "files/webdav/InstallDialog.h"

#include "platform/http/HttpClient.h"
#include "platform/system/PackageInstaller.h"

#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString kDownloading = QStringLiteral("Downloading");
const QString kWaitForInstall = QStringLiteral("WaitForInstall");
const QString kFailed = QStringLiteral("Failed");

// Always directly inside dir, whatever the address's last segment decodes to.
QString localPathFor(const QString &dir, const QString &url)
{
    // The segment is decoded before it is checked: an encoded separator or dot-dot must not
    // lead the file out of the directory.
    QString name = QUrl::fromPercentEncoding(url.mid(url.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("package.apk");
    return dir + QLatin1Char('/') + name;
}
} // namespace

InstallDialog::InstallDialog(const ScreenContext &context, QString url, QString credential, QObject *parent)
    : Screen(context, QStringLiteral("files/webdav/InstallDialogView.qml"), true, parent),
      m_url(std::move(url)),
      m_credential(std::move(credential))
{
    setReady(true);
}

void InstallDialog::download()
{
    if (!m_step.isEmpty())
        return;
    m_localPath = localPathFor(QStandardPaths::writableLocation(QStandardPaths::TempLocation), m_url);
    setStep(kDownloading);
    // No button shows while downloading: a stalled server must end in the failed step,
    // never leave the user waiting for good.
    HttpOptions limits;
    limits.connectTimeoutMs = 30000;
    limits.receiveTimeoutMs = 30000;
    auto *client = new HttpClient(limits, this);
    const HttpHeaders headers{{"Authorization", "Basic " + m_credential.toUtf8()}};
    client->download(
        m_url, m_localPath, headers, this, [this](qint64 received, qint64 total) { onProgress(received, total); },
        [this, client](const HttpResponse &response) {
            client->deleteLater();
            if (response.isSuccess()) {
                m_progress = 1;
                Q_EMIT progressChanged();
                setStep(kWaitForInstall);
            } else {
                m_failedStatus = response.status;
                setStep(kFailed);
            }
        });
}

void InstallDialog::onProgress(qint64 received, qint64 total)
{
    // An unsized body reports its received size as the total only once it is complete;
    // until then there is no share to show.
    m_received = received;
    m_sizeKnown = total > 0;
    if (m_sizeKnown)
        m_progress = qBound(0.0, double(received) / double(total), 1.0);
    Q_EMIT progressChanged();
}

void InstallDialog::install()
{
    if (m_step != kWaitForInstall || m_localPath.isEmpty() || m_installing)
        return;
    m_installing = true;
    QPointer<InstallDialog> self(this);
    PackageInstaller::current().installPackage(m_localPath, [self](const PackageInstaller::Result &result) {
        if (!self)
            return;
        self->m_installing = false;
        if (!result.success)
            return;
        self->context().toast(tr("Install Success"));
        self->m_backClosable = true;
        Q_EMIT self->backClosableChanged();
        self->close();
    });
}

bool InstallDialog::handleAction(Action action)
{
    if (action != InputAction::Back)
        return false;
    if (m_backClosable || m_step == kFailed)
        close();
    return true; // otherwise only the dialog's own buttons close it
}

void InstallDialog::setStep(const QString &step)
{
    if (m_step == step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}
