#include "platform/system/WakeLock.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCall>

void WakeLock::enable()
{
    static bool enabled = false;
    if (enabled)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    enabled = true;
    QDBusInterface screenSaver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                               QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    // Asynchronous: never wait on the bus at start-up. The cookie is not kept since the
    // inhibition lasts until the process (and its bus connection) ends.
    screenSaver.asyncCall(QStringLiteral("Inhibit"), QStringLiteral("tandrel"), QStringLiteral("Playing media"));
}
