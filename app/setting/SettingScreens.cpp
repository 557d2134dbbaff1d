/*
 * Registers three screens by route name, each with a factory that builds a new page on request.
 * The settings page needs only the context. The two source pages also take an origin from their
 * OriginArgs, which later decides whether choosing a source opens the section or is announced to
 * it.
 */
#include "setting/SettingScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "setting/SettingsPage.h"
#include "setting/sources/MoviesSettingPage.h"
#include "setting/sources/MusicSettingPage.h"

void registerSettingScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("SettingsPage"), [](const ScreenContext &context) -> Screen * {
        return new SettingsPage(context);
    });
    ScreenRegistry::registerScreen<OriginArgs>(
        QStringLiteral("MoviesSettingPage"), [](const ScreenContext &context, const OriginArgs &args) -> Screen * {
            return new MoviesSettingPage(context, args.origin);
        });
    ScreenRegistry::registerScreen<OriginArgs>(
        QStringLiteral("MusicSettingPage"), [](const ScreenContext &context, const OriginArgs &args) -> Screen * {
            return new MusicSettingPage(context, args.origin);
        });
}
