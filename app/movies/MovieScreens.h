#pragma once

// The movie home, its search, the title details and the media-server sign-in.
void registerMovieScreens();
