#include "common/ScreenContext.h"

#include "build_settings.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "tool/Clock.h"
#include "tool/Toast.h"

#include <QCoreApplication>

QString ScreenContext::defaultVendorBaseUrl()
{
    if (qEnvironmentVariableIsSet("TANDREL_VENDOR_BASE_URL"))
        return qEnvironmentVariable("TANDREL_VENDOR_BASE_URL");
    return QString::fromUtf8(BuildSettings::vendorBaseUrl);
}

void ScreenContext::toast(const QString &text) const
{
    if (toasts)
        toasts->show(text);
}

MediaEngine *ScreenContext::newEngine(QObject *parent) const
{
    return createEngine ? createEngine(parent) : nullptr;
}

Clock &ScreenContext::time() const
{
    return clock ? *clock : Clock::system();
}

namespace {

Screen *build(const ScreenContext &context, const Route &route)
{
    if (!context.navigator || !route.isValid())
        return nullptr;
    Screen *screen = ScreenRegistry::create(context, route);
    if (!screen)
        context.toast(QCoreApplication::translate("AppNavigator", "This section is not available yet"));
    return screen;
}

} // namespace

bool ScreenContext::open(const Route &route, std::function<void(const QVariant &)> onResult) const
{
    Screen *screen = build(*this, route);
    if (!screen)
        return false;
    navigator->push(screen, std::move(onResult));
    return true;
}

bool ScreenContext::replace(const Route &route, Screen *current) const
{
    Screen *screen = build(*this, route);
    if (!screen)
        return false;
    navigator->replace(screen, current);
    return true;
}
