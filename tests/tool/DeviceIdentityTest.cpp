/*
 * Checks the device description, a text of six fields joined by "/", and the device identifier
 * kept in the preferences. The description tests each point DeviceInformation at a machine id file
 * of their choice before asking for the text.
 */
#include "platform/device/DeviceInformation.h"
#include "platform/store/PreferenceStore.h"
#include "tool/DeviceIdentity.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QtTest>

class DeviceIdentityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descriptionEndsWithUdid()
    {
        QTemporaryDir dir;
        const QString idFile = dir.filePath("machine-id");
        QFile f(idFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The line break is part of the file but must not reach the last field, which is compared
        // without it.
        f.write("0123456789abcdef\n");
        f.close();
        DeviceInformation::setMachineIdPathForTesting(idFile);
        const QString info = getDeviceInfo().result();
        const QStringList parts = info.split('/');
        // Six parts come out only while no field, the host name included, contains a "/" itself.
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts.last(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(parts[0], QSysInfo::machineHostName());
        QVERIFY(parts[2].toInt() >= 1);
        QVERIFY(parts[4].toLongLong() > 0);
    }

    void unreadableUdidLeavesLastFieldEmpty()
    {
        DeviceInformation::setMachineIdPathForTesting(QStringLiteral("/nonexistent/machine-id"));
        const QString info = getDeviceInfo().result();
        // An empty last field keeps its separator, so the other fields stay at their positions and
        // the count is still six.
        QVERIFY(info.endsWith('/'));
        QCOMPARE(info.split('/').size(), 6);
    }

    void deviceIdIsStableTimeUuid()
    {
        QTemporaryDir dir;
        Preferences prefs(PreferenceStore::open(dir.filePath("p.sqlite")));
        const QString first = getDeviceID(prefs);
        QCOMPARE(first.size(), 36);
        // In the 8-4-4-4-12 form the third group starts at index 8 + 1 + 4 + 1 = 14, and its first
        // digit is the version.
        QCOMPARE(first.at(14), QLatin1Char('1')); // version 1
        QCOMPARE(prefs.getPlain(PrefKeys::deviceID).value_or(QString()), first); // plain key, not hashed
        QCOMPARE(getDeviceID(prefs), first);

        // Flushed first, so that the second store opened on the same file can find the identifier.
        prefs.store()->flush();
        Preferences reopened(PreferenceStore::open(dir.filePath("p.sqlite")));
        QCOMPARE(getDeviceID(reopened), first);
    }
};

QTEST_GUILESS_MAIN(DeviceIdentityTest)
#include "DeviceIdentityTest.moc"
