/*
 * Registers the device with the vendor service and asks it about a newer version. start() waits
 * for the device description from a pool thread, then sends the registration and the update check
 * one after the other, without waiting for the first answer. Both go through Request with this
 * object as context, so an answer that comes after its destruction is dropped. The user record and
 * the time of the last check are kept in the preferences, which decide whether either request is
 * sent at all.
 */
#include "vendor/AppUpdates.h"

#include "common/Navigator.h"
#include "tool/Clock.h"
#include "tool/Crypto.h"
#include "tool/DeviceIdentity.h"
#include "tool/PackageInfo.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"
#include "vendor/Request.h"
#include "vendor/UpdateDialog.h"
#include "vendor/VendorAnswer.h"

#include <QFutureWatcher>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVendor, "tandrel.vendor")

AppUpdates::AppUpdates(const ScreenContext &context, QObject *parent) : QObject(parent), m_context(context) {}

void AppUpdates::start()
{
    if (m_context.vendorBaseUrl.isEmpty()) {
        qCInfo(lcVendor) << "no vendor service address: no registration, no update check";
        return;
    }
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        // Deletion is deferred because the watcher is still emitting this signal and its result is
        // read on the next line.
        watcher->deleteLater();
        _userRegister(watcher->result());
        _checkUpdate();
    });
    watcher->setFuture(getDeviceInfo());
}

void AppUpdates::_userRegister(const QString &deviceInfo)
{
    // The description is part of the key, so a changed one, for example after the computer is
    // renamed, finds no record and registers again.
    const QString key = PrefKeys::cachedUser + deviceInfo;
    if (!m_context.prefs.getText(key).value_or(QString()).isEmpty())
        return;
    Request::postWithSession(m_context.vendorBaseUrl, m_context.prefs, QStringLiteral("tandrel/user_register"),
                             {{QStringLiteral("device"), aesEncode(deviceInfo)}}, m_context.time().nowMs(), this,
                             [this, key](const std::optional<QJsonObject> &answer) {
                                 const QString user = answer ? VendorAnswer::registeredUser(*answer) : QString();
                                 if (user.isEmpty()) {
                                     qCInfo(lcVendor) << "device registration gave no user; tried again next start";
                                     return;
                                 }
                                 // The copy shares its store with m_context.prefs, so the record
                                 // is visible through both.
                                 Preferences prefs = m_context.prefs;
                                 prefs.setText(key, user); // already protected by the service
                                 emit registered();
                             });
}

void AppUpdates::_checkUpdate()
{
    const qint64 last = m_context.prefs.getInt(PrefKeys::cachedCheck, 0);
    const qint64 now = m_context.time().nowMs() / 1000;
    // The default of 0 lets a first run through. The limit itself still counts as too early: 86400
    // seconds after the last check returns, 86401 asks.
    if (now - last <= checkEverySeconds)
        return;
    _checkWindowsMacosUpdate();
    Preferences prefs = m_context.prefs;
    prefs.setInt(PrefKeys::cachedCheck, now); // recorded whether or not the query succeeds
}

void AppUpdates::_checkWindowsMacosUpdate()
{
    Request::postWithSession(
        m_context.vendorBaseUrl, m_context.prefs, QStringLiteral("tandrel/check_update"),
        {{QStringLiteral("platform"), QStringLiteral("Macos")}, {QStringLiteral("version"), getPackageNumber()}},
        m_context.time().nowMs(), this, [this](const std::optional<QJsonObject> &answer) {
            if (!answer) {
                qCInfo(lcVendor) << "update query gave no answer";
                return;
            }
            const VendorAnswer::UpdateOffer offer = VendorAnswer::updateOffer(*answer);
            if (!offer.answered) {
                // "Nosession" is passed over silently, while other error texts are shown to the
                // user.
                if (offer.error != QLatin1String("Nosession"))
                    m_context.toast(offer.error);
                return;
            }
            // Without a navigator there is nowhere to push the dialog, so the offer is dropped.
            if (!offer.available || !m_context.navigator)
                return;
            m_context.navigator->push(new UpdateDialog(m_context, offer.forced));
        });
}
