#include "setting/SettingScreens.h"

#include "common/ScreenRegistry.h"
#include "setting/SettingsPage.h"

void registerSettingScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("SettingsPage"), [](const ScreenContext &context) -> Screen * {
        return new SettingsPage(context);
    });
}
