/*
 * Opens the about box and fills in its version one event loop turn later.
 */
#include "components/AppAboutDialog.h"

#include "build_settings.h"
#include "tool/PackageInfo.h"

#include <QTimer>

AppAboutDialog::AppAboutDialog(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("components/AppAboutDialogView.qml"), true, parent)
{
}

QString AppAboutDialog::homepage() const
{
    return QString::fromUtf8(BuildSettings::homepageUrl);
}

void AppAboutDialog::opened()
{
    // The package information arrives asynchronously; the box stays empty until then.
    QTimer::singleShot(0, this, [this] {
        // The version is set and announced before setReady(), so a ready box already has its text.
        // If the dialog is destroyed first, the timer call is dropped.
        m_version = getPackageVersion();
        Q_EMIT versionChanged();
        setReady(true);
    });
}
