#pragma once
#include <QString>

#include <functional>
#include <memory>

// Installs a downloaded package and answers with success or failure. The desktop has no
// installer: the default answers failure. Replaceable so tests can answer it.
class PackageInstaller
{
public:
    struct Result
    {
        bool success = false;
        QString message;
    };
    using Answer = std::function<void(const Result &result)>;

    virtual ~PackageInstaller() = default;
    virtual void installPackage(const QString &filePath, Answer answer) = 0;

    static PackageInstaller &current();
    static void install(std::unique_ptr<PackageInstaller> installer);
};
