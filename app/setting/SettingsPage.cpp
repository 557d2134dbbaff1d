#include "setting/SettingsPage.h"

#include "build_settings.h"
#include "common/Navigator.h"
#include "components/AppAboutDialog.h"
#include "components/WindowPanel.h"
#include "main/Language.h"
#include "platform/system/UrlOpener.h"
#include "tool/Toast.h"

SettingsPage::SettingsPage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("setting/SettingsPageView.qml"), false, parent)
{
    setReady(true);
}

QString SettingsPage::privacyUrl(bool chinese)
{
    return QString::fromUtf8(chinese ? BuildSettings::privacyUrlZh : BuildSettings::privacyUrlEn);
}

void SettingsPage::openPrivacy()
{
    if (!UrlOpener::current().open(QUrl(privacyUrl(Language::isChinese()))))
        context().toast(QStringLiteral("error"));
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
