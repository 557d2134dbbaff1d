#include "common/ScreenContext.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "tool/Toast.h"

#include <QCoreApplication>

void ScreenContext::toast(const QString &text) const
{
    if (toasts)
        toasts->show(text);
}

MediaEngine *ScreenContext::newEngine(QObject *parent) const
{
    return createEngine ? createEngine(parent) : nullptr;
}

bool ScreenContext::open(const Route &route) const
{
    if (!navigator || !route.isValid())
        return false;
    Screen *screen = ScreenRegistry::create(*this, route);
    if (!screen) {
        toast(QCoreApplication::translate("AppNavigator", "This section is not available yet"));
        return false;
    }
    navigator->push(screen);
    return true;
}
