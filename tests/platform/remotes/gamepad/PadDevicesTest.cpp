// Telling a game pad among the kernel's input devices from their button bitmaps, as sysfs
// writes them (these are real devices' capabilities/key files).
#include "platform/remotes/gamepad/PadDevices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks pad detection at two levels. Rows of bitmap text go straight to hasPadButtons, which
// settles which button codes count as a pad's; anyPresent then searches a small device tree that
// addDevice builds in a temporary directory, which settles which folders are considered.
class PadDevicesTest : public QObject
{
    Q_OBJECT

    static bool addDevice(const QTemporaryDir &dir, const QString &name, const QByteArray &keys)
    {
        const QString folder = dir.filePath(name + "/device/capabilities");
        QFile file(folder + "/key");
        // The order matters: the folder must exist before the file inside it can be opened for
        // writing.
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(keys + '\n') > 0;
    }

private Q_SLOTS:
    void buttons_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<bool>("pad");
        QTest::newRow("Xbox 360 pad") << QByteArray("7cdb000000000000 0 0 0 0") << true;
        // Words are hexadecimal, highest first. With 64-bit words the first of five covers codes
        // 256 to 319, so its single set bit, 50, is code 306.
        QTest::newRow("a pad with one button (C)") << QByteArray("4000000000000 0 0 0 0") << true;
        QTest::newRow("flight stick (trigger, thumb)") << QByteArray("fff00000000 0 0 0 0") << true;
        QTest::newRow("mouse (left … task buttons)") << QByteArray("1f0000 0 0 0 0") << false;
        QTest::newRow("keyboard") << QByteArray("1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe")
                                  << false;
        QTest::newRow("touchpad (tool and touch buttons)") << QByteArray("6420 30000 0 0 0 0") << false;
        QTest::newRow("power button") << QByteArray("10000000000000 0") << false;
        QTest::newRow("nothing") << QByteArray("0") << false;
        QTest::newRow("not hexadecimal") << QByteArray("zz zz zz zz zz") << false;
    }
    void buttons()
    {
        QFETCH(QByteArray, keys);
        QFETCH(bool, pad);
        QCOMPARE(PadDevices::hasPadButtons(keys), pad);
    }

    void anyOfTheDevices()
    {
        QTemporaryDir sys;
        QVERIFY(addDevice(sys, "event0", "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe"));
        QVERIFY(addDevice(sys, "event1", "1f0000 0 0 0 0"));
        QVERIFY(addDevice(sys, "mouse0", "7cdb000000000000 0 0 0 0")); // not an event device
        // The pad's bitmap under mouse0 must not count; the same bitmap under event7 below does,
        // so the folder's name decides.
        QVERIFY(!PadDevices::anyPresent(sys.path()));
        QVERIFY(addDevice(sys, "event7", "7cdb000000000000 0 0 0 0"));
        QVERIFY(PadDevices::anyPresent(sys.path()));
        QVERIFY(!PadDevices::anyPresent(sys.filePath("missing")));
    }
};

QTEST_GUILESS_MAIN(PadDevicesTest)
#include "PadDevicesTest.moc"
