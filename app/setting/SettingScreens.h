#pragma once

// Routes to the settings and about screens.
void registerSettingScreens();
