/*
 * Keeps one process-wide pointer to the navigation stack, for callers that have no navigator at
 * hand. It must be set before anything can be pushed; until then pushes do nothing.
 */
#include "common/AppNavigator.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "common/Screen.h"
#include "setting/SettingsPage.h"
#include "tool/Toast.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Does not own the navigator: the QPointer turns null when the navigator is destroyed, which the
// checks below rely on.
QPointer<Navigator> g_navigator;
}

Navigator *AppNavigator::navigator()
{
    return g_navigator;
}

void AppNavigator::setNavigator(Navigator *navigator)
{
    g_navigator = navigator;
}

void AppNavigator::pushSettings()
{
    if (g_navigator)
        g_navigator->push(new SettingsPage);
}

bool AppNavigator::open(const Route &route)
{
    if (!g_navigator || !route.isValid())
        return false;
    Screen *screen = ScreenRegistry::create(route);
    if (!screen) {
        showToast(QCoreApplication::translate("AppNavigator", "This section is not available yet"));
        return false;
    }
    g_navigator->push(screen);
    return true;
}
