#pragma once

// The movie home, its search and the media-server sign-in.
void registerMovieScreens();
