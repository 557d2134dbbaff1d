/*
 * Opens the privacy page, the about dialog and the window panel from the settings screen, and
 * flips its two CEC switches. The page keeps no copy of a switch: each getter reads the
 * preferences, and a toggle stores the opposite of what it just read. Both toggles share one path
 * that stores the value, signals QML and then publishes an event.
 */
#include "setting/SettingsPage.h"

#include "build_settings.h"
#include "common/Navigator.h"
#include "components/AppAboutDialog.h"
#include "components/WindowPanel.h"
#include "main/Language.h"
#include "platform/remotes/cec/CecRemote.h"
#include "platform/system/UrlOpener.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

SettingsPage::SettingsPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("setting/SettingsPageView.qml"), false, parent)
{
    // Nothing has to be loaded first, so the screen is ready from its construction.
    setReady(true);
}

QString SettingsPage::privacyUrl(bool chinese)
{
    return QString::fromUtf8(chinese ? BuildSettings::privacyUrlZh : BuildSettings::privacyUrlEn);
}

void SettingsPage::openPrivacy()
{
    const QString url = privacyUrl(Language::isChinese());
    // A box without a desktop often has no browser: the address lets the user read it elsewhere.
    if (!UrlOpener::current().open(QUrl(url)))
        context().toast(tr("The privacy page could not be opened: no web browser answered. It is at %1").arg(url));
}

void SettingsPage::openAbout()
{
    if (navigator())
        navigator()->push(new AppAboutDialog(context()));
}

void SettingsPage::openWindowPanel()
{
    if (navigator())
        navigator()->push(new WindowPanel(context()));
}

bool SettingsPage::cecEnabled() const
{
    return CecRemote::enabled(context().prefs);
}

bool SettingsPage::cecStandbyOnQuit() const
{
    return CecRemote::standbyOnQuit(context().prefs);
}

void SettingsPage::toggleCec()
{
    storeCec(PrefKeys::cecEnabled, !cecEnabled());
}

void SettingsPage::toggleCecStandbyOnQuit()
{
    storeCec(PrefKeys::cecStandbyOnQuit, !cecStandbyOnQuit());
}

void SettingsPage::storeCec(const QString &key, bool on)
{
    Preferences prefs = context().prefs;
    prefs.setInt(key, on ? 1 : 0);
    // The value is stored before this signal, because the getters QML calls again read it from the
    // preferences.
    Q_EMIT cecChanged();
    // Delivery is queued, so listeners run after this call has returned.
    context().bus().publish(CecSettingsChangedEvent{});
}
