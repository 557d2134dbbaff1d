#pragma once
#include <QByteArrayView>
#include <QString>

// Whether the kernel knows an input device with a game pad's or a joystick's buttons, read
// from sysfs without SDL: the program loads SDL only once there is a pad to read.
namespace PadDevices {

// sysInput: the kernel's input class folder, holding event*/device/capabilities/key.
bool anyPresent(const QString &sysInput = QStringLiteral("/sys/class/input"));

// keyBits: a capabilities/key file, hexadecimal words of the bitmap, the highest first.
bool hasPadButtons(QByteArrayView keyBits);

} // namespace PadDevices
