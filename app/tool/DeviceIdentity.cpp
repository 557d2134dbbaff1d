/*
 * Builds a text describing the device and keeps a lasting identifier for it. The description is
 * gathered anew on each call, either directly or on a pool thread; the identifier is read from the
 * preferences and generated when none is there.
 */
#include "tool/DeviceIdentity.h"

#include "global/Global.h"
#include "platform/device/DeviceInformation.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QtConcurrent/QtConcurrentRun>
#include <uuid/uuid.h>

QString deviceInfoNow()
{
    const DeviceFacts f = DeviceInformation::facts();
    const QString udid = DeviceInformation::udid().value_or(QString());
    return QStringList{f.computerName, f.model, QString::number(f.activeCpus), QString::number(f.cpuFrequency),
                       QString::number(f.memorySize), udid}
        .join(QLatin1Char('/'));
}

QFuture<QString> getDeviceInfo()
{
    return QtConcurrent::run(&deviceInfoNow);
}

QString newTimeUuid()
{
    uuid_t id;
    uuid_generate_time(id);
    // 36 characters of text plus the terminating null that uuid_unparse_lower writes.
    char text[37];
    uuid_unparse_lower(id, text);
    return QString::fromLatin1(text);
}

QString getDeviceID(Preferences &prefs)
{
    const QString stored = prefs.getPlain(PrefKeys::deviceID).value_or(QString());
    // An empty stored value counts as missing and is replaced.
    if (!stored.isEmpty())
        return stored;
    const QString id = newTimeUuid();
    prefs.setPlain(PrefKeys::deviceID, id);
    return id;
}

QString getDeviceID()
{
    return getDeviceID(Global::pref);
}
