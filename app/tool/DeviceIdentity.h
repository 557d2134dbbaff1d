#pragma once
#include <QFuture>
#include <QString>

class Preferences;

// name/model/cpus/frequency/memory/udid; the UDID part is empty when it cannot be read.
QFuture<QString> getDeviceInfo();
QString deviceInfoNow(); // the same, computed on the calling thread
// The persistent version-1 UUID, created and stored on first use.
QString getDeviceID(Preferences &prefs);
QString getDeviceID(); // with Global::pref
QString newTimeUuid();
