#include "platform/system/PackageInstaller.h"

PackageInstaller::Result PackageInstaller::install(const QString &)
{
    return {false, QStringLiteral("unsupported device")};
}
