/*
 * Shows an update offer that is ready as soon as it is constructed; accepting it closes the screen
 * first, then opens the homepage.
 */
#include "vendor/UpdateDialog.h"

#include "build_settings.h"
#include "platform/system/UrlOpener.h"

#include <QUrl>

UpdateDialog::UpdateDialog(const ScreenContext &context, bool forced, QObject *parent)
    : Screen(context, QStringLiteral("vendor/UpdateDialogView.qml"), true, parent), m_forced(forced)
{
    setReady(true);
}

void UpdateDialog::download()
{
    close();
    UrlOpener::current().open(QUrl(QString::fromUtf8(BuildSettings::homepageUrl)));
}
