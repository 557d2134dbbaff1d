/*
 * Resolves what a screen needs from its context and turns routes into screens on the navigator.
 * Routes that play media first wait for the engine, then run the same open or replace again on a
 * copy of the context, provided the user is still on the screen that asked. Other routes are built
 * and shown at once.
 */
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
    // The test is for being set, not for having content, so an empty value overrides the build's
    // address.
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

void ScreenContext::prepareEngine() const
{
    if (whenEngineLoaded && navigator)
        whenEngineLoaded(navigator, {});
}

Clock &ScreenContext::time() const
{
    return clock ? *clock : Clock::system();
}

namespace {

// The screen shown when a player was asked for; the player opens only if it still is once
// the engine is loaded (Back or another screen meanwhile: the user has moved on).
bool stillShown(const QPointer<Navigator> &navigator, Screen *asked, const QPointer<Screen> &shown)
{
    // `asked` is only tested for null, never dereferenced, since the screen may be gone by now.
    // Null means the stack was empty at the time of asking; a cleared `shown` with `asked` set
    // means that screen was destroyed.
    return navigator && (!asked || (shown && navigator->top() == shown));
}

Screen *build(const ScreenContext &context, const Route &route)
{
    // A non-null result implies a navigator, which is why the callers use it without a test of
    // their own.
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
    if (whenEngineLoaded && navigator && ScreenRegistry::playsMedia(route.target)) {
        // Another open while the engine loads replaces this one.
        Screen *asked = navigator->top();
        whenEngineLoaded(navigator, [context = *this, route, asked, shown = QPointer<Screen>(asked),
                                     onResult = std::move(onResult)]() mutable {
            if (!stillShown(context.navigator, asked, shown))
                return;
            ScreenContext ready = context;
            // Without clearing this, the second call would wait for the engine again instead of
            // building the screen.
            ready.whenEngineLoaded = nullptr;
            ready.open(route, std::move(onResult));
        });
        // True here means the request was taken on; the screen may still not appear.
        return true;
    }
    Screen *screen = build(*this, route);
    if (!screen)
        return false;
    navigator->push(screen, std::move(onResult));
    return true;
}

bool ScreenContext::replace(const Route &route, Screen *current) const
{
    if (whenEngineLoaded && navigator && ScreenRegistry::playsMedia(route.target)) {
        QPointer<Screen> replaced = current;
        Screen *asked = navigator->top();
        whenEngineLoaded(navigator, [context = *this, route, replaced, current, asked, shown = QPointer<Screen>(asked)] {
            // Passing the cleared pointer on would mean "the top", and replace a screen nobody
            // named.
            if (current && !replaced)
                return; // the screen to replace closed while the engine loaded
            if (!stillShown(context.navigator, asked, shown))
                return;
            ScreenContext ready = context;
            ready.whenEngineLoaded = nullptr;
            ready.replace(route, replaced);
        });
        return true;
    }
    Screen *screen = build(*this, route);
    if (!screen)
        return false;
    navigator->replace(screen, current);
    return true;
}
