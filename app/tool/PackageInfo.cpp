/*
 * Converts the version constants of the build settings from Latin-1 to QString.
 */
#include "tool/PackageInfo.h"

#include "build_settings.h"

QString getPackageVersion()
{
    return QString::fromLatin1(BuildSettings::version);
}

QString getPackageNumber()
{
    return QString::fromLatin1(BuildSettings::buildNumber);
}
