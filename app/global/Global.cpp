/*
 * Keeps the preference store handle and the device description for the whole process. init() may
 * be called again: an open store is kept, and a device query still running is not doubled.
 */
#include "global/Global.h"

#include "platform/store/PreferenceStore.h"
#include "tool/DeviceIdentity.h"

#include <QCoreApplication>
#include <QFutureWatcher>

Preferences Global::pref;
QString Global::deviceInfo;
double Global::screenWidth = 0;
QString Global::countryCode;

namespace {
QString g_storePath;
bool g_deviceQueryRunning = false;
} // namespace

void Global::init()
{
    _getShardpreferences();
    _setDevice();
}

QString Global::storePath()
{
    return g_storePath.isEmpty() ? PreferenceStore::defaultPath() : g_storePath;
}

void Global::setStorePathForTesting(const QString &path)
{
    g_storePath = path;
    // An empty handle is not open, so the next init() opens the store at the new path.
    pref = Preferences();
}

void Global::_getShardpreferences()
{
    // The store is opened once and the same handle is handed out at every relayout.
    if (!pref.isOpen())
        pref = Preferences(PreferenceStore::open(storePath()));
}

void Global::_setDevice()
{
    // The watcher needs the application object as its parent, so without one no query starts and a
    // later init() can try again.
    if (g_deviceQueryRunning || !QCoreApplication::instance())
        return;
    g_deviceQueryRunning = true;
    auto *watcher = new QFutureWatcher<QString>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, watcher, [watcher] {
        deviceInfo = watcher->result();
        g_deviceQueryRunning = false;
        watcher->deleteLater();
    });
    // Set after the connection is made, so the finished signal cannot be missed.
    watcher->setFuture(getDeviceInfo());
}
