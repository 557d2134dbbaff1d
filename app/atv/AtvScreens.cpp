#include "atv/AtvScreens.h"

#include "atv/LiveTvPlayer.h"
#include "atv/TvSettingPage.h"
#include "common/ScreenRegistry.h"

void registerAtvScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("TvSettingPage"), [](const QVariantMap &args) -> Screen * {
        return new TvSettingPage(args.value(QStringLiteral("origin")).toString());
    });
    ScreenRegistry::registerScreen(QStringLiteral("LiveTvPlayer"), [](const QVariantMap &) -> Screen * {
        return new LiveTvPlayer;
    });
}
