/*
 * Keeps the one opener in use, the desktop's until install() replaces it. Replacing destroys the
 * old one, so a reference from current() must not be held across install().
 */
#include "platform/system/UrlOpener.h"

#include <QDesktopServices>

namespace {
std::unique_ptr<UrlOpener> &slot()
{
    static std::unique_ptr<UrlOpener> opener = std::make_unique<DesktopUrlOpener>();
    return opener;
}
} // namespace

UrlOpener &UrlOpener::current()
{
    return *slot();
}

void UrlOpener::install(std::unique_ptr<UrlOpener> opener)
{
    slot() = std::move(opener);
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
