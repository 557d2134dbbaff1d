/*
 * Collects a server's address and account in a form, signs in with them and closes with the
 * resulting source record. submit() runs one ServerSignIn at a time under an overlay; the answer
 * either closes the page or shows a message, and closing() drops an attempt still running. A page
 * built from a stored source keeps it in m_stored, so the new record can take over its type.
 */
#include "media_server/MediaServerAddPage.h"

#include "media_server/ServerSignIn.h"
#include "tool/DeviceIdentity.h"
#include "tool/PackageInfo.h"

MediaServerAddPage::MediaServerAddPage(const ScreenContext &context, const QString &kind, QObject *parent)
    : ServerFormPage(context, QStringLiteral("media_server/MediaServerAddPageView.qml"), QStringLiteral("My") + kind,
                     parent),
      m_kind(kind)
{
}

MediaServerAddPage::MediaServerAddPage(const ScreenContext &context, NetworkFolder stored, QObject *parent)
    : MediaServerAddPage(context, stored.protocol.value_or(QStringLiteral("Emby")), parent)
{
    setProperty("name", stored.name.value_or(QString()));
    setProperty("address", stored.networkAddress.value_or(QString()));
    setProperty("userName", stored.userName.value_or(QString()));
    setProperty("password", stored.password.value_or(QString())); // the field itself stays empty
    // Moved last, because the lines above still read `stored`.
    m_stored = std::move(stored);
}

QString MediaServerAddPage::nameHint() const
{
    return tr("input");
}

QString MediaServerAddPage::addressHint() const
{
    return tr("Example：192.168.0.122:8096 Or ") + QStringLiteral("media.example.org");
}

void MediaServerAddPage::submit(const Filled &form)
{
    const QString address = ServerSignIn::formAddress(scheme(), form.address);
    Preferences prefs = context().prefs;
    // With no name typed, the full address serves as the source's name.
    const ServerSignIn::Account account{m_kind,         form.name.isEmpty() ? address : form.name,
                                        address,        form.userName,
                                        form.password,  getDeviceID(prefs),
                                        getPackageVersion()};
    delete m_signIn; // a second Save forgets the first answer
    m_signIn = new ServerSignIn(this);
    m_overlay.release();
    m_overlay.show();
    m_signIn->start(account, [this](std::optional<NetworkFolder> record) {
        // The overlay goes whatever the answer is; only then may a page that is no longer open
        // ignore the result.
        m_overlay.release();
        if (!isOpen())
            return;
        if (!record) {
            context().toast(ServerFailure::message(m_signIn->failure()));
            return;
        }
        if (m_stored)
            record->type = m_stored->type;
        close(QVariant::fromValue(*record));
    });
}

void MediaServerAddPage::closing()
{
    // Without a Save the pointer is null and the delete does nothing.
    delete m_signIn; // the answer of a screen the user left is dropped
    m_signIn = nullptr;
    m_overlay.release();
}
