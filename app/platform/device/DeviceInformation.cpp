/*
 * Collects machine facts from kernel files, sysconf and Qt. The machine id path is the only shared
 * state, and a mutex guards it so that udid() and the setter can run on different threads.
 */
#include "platform/device/DeviceInformation.h"

#include <QFile>
#include <QMutex>
#include <QSysInfo>
#include <QThread>

#include <unistd.h>

namespace {

QMutex g_pathMutex;
QString g_machineIdPath = QStringLiteral("/etc/machine-id");

// A file that cannot be opened and a blank first line both give an empty string, so callers handle
// them alike.
QString readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

qint64 memoryBytes()
{
    // sysconf() returns -1 for an unknown value, which becomes 0 here. Widening before the product
    // avoids overflow where long has 32 bits: 2097152 pages of 4096 bytes are 8589934592 bytes.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

} // namespace

DeviceFacts DeviceInformation::facts()
{
    DeviceFacts f;
    f.computerName = QSysInfo::machineHostName();
    f.model = readFirstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
    // Machines without DMI data show their CPU architecture instead.
    if (f.model.isEmpty())
        f.model = QSysInfo::currentCpuArchitecture();
    f.activeCpus = int(sysconf(_SC_NPROCESSORS_ONLN));
    f.cpuFrequency = readFirstLine(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).toLongLong();
    f.memorySize = memoryBytes();
    return f;
}

std::optional<QString> DeviceInformation::udid()
{
    QString path;
    {
        // The lock covers only the copy of the path, not the file read.
        QMutexLocker lock(&g_pathMutex);
        path = g_machineIdPath;
    }
    const QString id = readFirstLine(path);
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

void DeviceInformation::setMachineIdPathForTesting(const QString &path)
{
    QMutexLocker lock(&g_pathMutex);
    g_machineIdPath = path;
}
