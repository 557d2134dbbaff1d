#pragma once

// Makes the folder browsers, the photo viewer and the WebDAV screens reachable by route name.
void registerFileScreens();
