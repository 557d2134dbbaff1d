/*
 * Ties three route names to factories that build their screens. Each factory gets the screen
 * context, and the two routes with an argument type also get their typed arguments.
 */
#include "atv/AtvScreens.h"

#include "atv/LiveTvPlayer.h"
#include "atv/TvSettingPage.h"
#include "atv/guide/ProgrammeDayArgs.h"
#include "atv/guide/ProgrammeDayPage.h"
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
    // Repeats the name registered just above, so the mark falls on the player's route and on
    // neither of the others.
    ScreenRegistry::markPlaysMedia(QStringLiteral("LiveTvPlayer"));
    ScreenRegistry::registerScreen<ProgrammeDayArgs>(QStringLiteral("ProgrammeDayPage"), [](const ScreenContext &context, const ProgrammeDayArgs &args) -> Screen * {
        return new ProgrammeDayPage(context, args.channel);
    });
}
