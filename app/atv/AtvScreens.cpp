#include "atv/AtvScreens.h"

#include "atv/LiveTvPlayer.h"
#include "atv/TvSettingPage.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"

void registerAtvScreens()
{
    ScreenRegistry::registerScreen<OriginArgs>(QStringLiteral("TvSettingPage"), [](const ScreenContext &context, const OriginArgs &args) -> Screen * {
        return new TvSettingPage(context, args.origin);
    });
    ScreenRegistry::registerScreen(QStringLiteral("LiveTvPlayer"), [](const ScreenContext &context) -> Screen * {
        return new LiveTvPlayer(context);
    });
    ScreenRegistry::markPlaysMedia(QStringLiteral("LiveTvPlayer"));
}
