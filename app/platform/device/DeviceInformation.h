#pragma once
#include <QString>

#include <optional>

// Machine facts read from the system. Slow-ish (files under /proc and /sys): call off
// the UI thread.
struct DeviceFacts
{
    QString computerName;
    QString model;
    int activeCpus = 0;
    qint64 cpuFrequency = 0; // maximum frequency in kHz as the kernel reports it, 0 if unknown
    qint64 memorySize = 0;   // bytes
};

class DeviceInformation
{
public:
    static DeviceFacts facts();
    // The machine id as the device UDID; nullopt when it cannot be read.
    static std::optional<QString> udid();
    // Tests point this at a file of their own (or a missing one).
    static void setMachineIdPathForTesting(const QString &path);
};
