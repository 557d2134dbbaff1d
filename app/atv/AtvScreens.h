#pragma once

// Makes the Live TV screens reachable by route name.
void registerAtvScreens();
