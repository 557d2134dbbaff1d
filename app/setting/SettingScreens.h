#pragma once

// Routes to the settings and about screens and the two sections' source settings.
void registerSettingScreens();
