#pragma once

// Makes the folder and file choosers reachable by route name.
void registerPickerScreens();
