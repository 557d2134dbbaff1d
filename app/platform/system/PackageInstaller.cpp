/*
 * Keeps the process-wide installer in one static slot, read by current() and replaced by
 * install(); the default answers failure before installPackage returns.
 */
#include "platform/system/PackageInstaller.h"

namespace {
class DesktopPackageInstaller : public PackageInstaller
{
public:
    void installPackage(const QString &, Answer answer) override { answer({false, QStringLiteral("unsupported device")}); }
};

std::unique_ptr<PackageInstaller> &slot()
{
    static std::unique_ptr<PackageInstaller> installer = std::make_unique<DesktopPackageInstaller>();
    return installer;
}
} // namespace

PackageInstaller &PackageInstaller::current()
{
    return *slot();
}

void PackageInstaller::install(std::unique_ptr<PackageInstaller> installer)
{
    // Destroys the previous installer, so references from current() must not outlive this.
    slot() = std::move(installer);
}
