#pragma once

// The music showcase: home, album detail and search.
void registerMusicScreens();
