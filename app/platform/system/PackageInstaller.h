#pragma once
#include <QString>

// Installing downloaded packages is not supported on the desktop: always answers failure.
class PackageInstaller
{
public:
    struct Result
    {
        bool success = false;
        QString message;
    };
    static Result install(const QString &filePath);
};
