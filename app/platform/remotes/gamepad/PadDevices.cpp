/*
 * Looks through the event* folders under the given path and tests each device's key bitmap,
 * stopping at the first with a button in the range; a file that cannot be opened counts as no pad.
 */
#include "platform/remotes/gamepad/PadDevices.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace PadDevices {

bool hasPadButtons(QByteArrayView keyBits)
{
    // BTN_JOYSTICK (0x120) up to the last BTN_GAMEPAD code (0x13f): trigger, thumb, south…
    constexpr int first = 0x120;
    constexpr int last = 0x13f;
    constexpr int wordBits = int(sizeof(unsigned long) * 8); // the kernel's own word
    const QList<QByteArray> words = keyBits.toByteArray().simplified().split(' ');
    for (int bit = first; bit <= last; ++bit) {
        // Words count from the end, as the lowest comes last. With 64-bit words, 0x120 (288) is
        // bit 32 of the fifth word from the end, so a bitmap of four words or fewer has no pad
        // buttons.
        const qsizetype fromEnd = bit / wordBits;
        if (fromEnd >= words.size())
            return false;
        bool ok = false;
        const quint64 word = words.at(words.size() - 1 - fromEnd).toULongLong(&ok, 16);
        if (ok && (word >> (bit % wordBits)) & 1)
            return true;
    }
    return false;
}

bool anyPresent(const QString &sysInput)
{
    const QStringList devices = QDir(sysInput).entryList({QStringLiteral("event*")}, QDir::Dirs | QDir::System);
    for (const QString &device : devices) {
        QFile keys(sysInput + QLatin1Char('/') + device + QStringLiteral("/device/capabilities/key"));
        if (keys.open(QIODevice::ReadOnly) && hasPadButtons(keys.readAll()))
            return true;
    }
    return false;
}

} // namespace PadDevices
