#pragma once

// Makes the folder browsers' players reachable by route name.
void registerFileScreens();
