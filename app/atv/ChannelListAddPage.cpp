/*
 * Turns a typed address or a picked file into a MyChannelList and closes the screen with it. Both
 * ways mark the page busy, show the overlay, hand the work to liveTv() and end in a callback that
 * clears busy first and then stops if the screen is no longer open. A source that fails its checks
 * leaves the screen open, so the user can correct it and try again.
 */
#include "atv/ChannelListAddPage.h"

#include "atv/ChannelListFileImport.h"
#include "atv/LiveTvLibrary.h"
#include "platform/pickers/FilePicker.h"
#include "platform/system/AppDirectories.h"
#include "tool/Toast.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QPointer>

ChannelListAddPage::ChannelListAddPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("atv/ChannelListAddPageView.qml"), false, parent)
{
    setReady(true);
}

void ChannelListAddPage::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
}

void ChannelListAddPage::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // A name the user typed is theirs; an empty or suggested one follows the address.
    if (m_name.trimmed().isEmpty() || m_name == m_suggestedName) {
        // The old suggestion had to be compared before it is replaced here. Going from "a.example"
        // to "b.example" moves the name along with the host, while a name edited in between no
        // longer matches and stays.
        m_suggestedName = nameForAddress(url);
        setName(m_suggestedName);
    }
}

QString ChannelListAddPage::withScheme(const QString &address)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString trimmed = address.trimmed();
    // A path on this machine is no host name.
    if (trimmed.isEmpty() || trimmed.startsWith(u'/') || scheme.match(trimmed).hasMatch())
        return trimmed;
    return QStringLiteral("http://") + trimmed;
}

QString ChannelListAddPage::nameForAddress(const QString &address)
{
    const QString complete = withScheme(address);
    if (complete.isEmpty())
        return {};
    const QUrl url(complete);
    if (!url.host().isEmpty())
        return url.host();
    if (url.isLocalFile())
        return nameForFile(url.toLocalFile());
    // A bare path has no scheme, so isLocalFile() is false for it and the leading slash decides:
    // "/lists/news.m3u" gives "news".
    return complete.startsWith(u'/') ? nameForFile(complete) : QString();
}

QString ChannelListAddPage::nameForFile(const QString &path)
{
    const QFileInfo info(path);
    // ".m3u" alone is a name without a base: keep the whole file name then.
    return info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
}

void ChannelListAddPage::setBusy(bool busy)
{
    // Parsing shows the overlay on top of what the fetcher shows and hides on its own.
    if (!busy)
        m_overlay.release();
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ChannelListAddPage::closing()
{
    // Busy is cleared here as well, so the overlay goes away without waiting for a callback from
    // the cancelled work.
    context().liveTv().cancel(this);
    setBusy(false);
}

void ChannelListAddPage::done()
{
    if (m_busy)
        return;
    const QString url = withScheme(m_url);
    if (url.isEmpty()) {
        context().toast(tr("Url Can Not Be Null"));
        return;
    }
    setUrl(url); // shown as it is fetched
    // setUrl() returns early when the address is unchanged, so a name the user has cleared since
    // is filled in here.
    if (m_name.trimmed().isEmpty())
        setName(nameForAddress(url));
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        context().toast(tr("Name Can No Be Null"));
        return;
    }
    setBusy(true);
    m_overlay.show();
    // Name and address are captured by value: what was checked is what the screen closes with,
    // even if the fields change meanwhile.
    context().liveTv().checkAddress(url, this, [this, name, url](const LiveTvLibrary::Outcome &outcome) {
        setBusy(false); // the overlay goes before any toast
        if (!isOpen())
            return;
        if (outcome.problem == LiveTvLibrary::Problem::FetchFailed) {
            if (!outcome.fetchFailure.isEmpty())
                context().toast(outcome.fetchFailure);
            return;
        }
        if (!outcome.ok()) {
            context().toast(tr("Get Channels Faild"));
            return;
        }
        close(QVariant::fromValue(MyChannelList{name, url, QStringLiteral("url")}));
    });
}

void ChannelListAddPage::addFromFile()
{
    if (m_busy)
        return;
    // Busy is set before the picker opens, so a second call or done() is turned away while it is
    // up. The overlay waits until a file is chosen.
    setBusy(true);
    const QList<FilePicker::TypeGroup> types{{QStringLiteral("text"), {QStringLiteral("txt"), QStringLiteral("m3u")}}};
    // The picker's callback is not tied to this object's lifetime, so it must find out by itself
    // whether the page still exists.
    QPointer<ChannelListAddPage> self(this);
    FilePicker::current().pickFile(types, AppDirectories::documents(), [self](const std::optional<QString> &path) {
        if (!self)
            return;
        if (!path || path->isEmpty() || !self->isOpen()) {
            self->setBusy(false);
            return;
        }
        if (self->m_name.trimmed().isEmpty() || self->m_name == self->m_suggestedName)
            self->setName(nameForFile(*path));
        self->_importFile(self->m_name.trimmed(), *path);
    });
}

// Expects busy to be set already by addFromFile(); each way out from here has to clear it, or both
// buttons would stay without effect.
void ChannelListAddPage::_importFile(const QString &name, const QString &path)
{
    if (!ChannelListFileImport::hasAcceptedType(path)) {
        setBusy(false);
        context().toast(tr("Only Support M3u Or Txt"));
        return;
    }
    m_overlay.show();
    context().liveTv().importFile(path, this, [this, name](const ChannelListFileImport::Result &result) {
        setBusy(false);
        if (!isOpen())
            return;
        if (result.outcome != ChannelListFileImport::Outcome::Imported) {
            const QString message = ChannelListFileImport::message(result.outcome);
            if (!message.isEmpty())
                context().toast(message);
            return;
        }
        close(QVariant::fromValue(MyChannelList{name, result.copyPath, QStringLiteral("file")}));
    });
}
