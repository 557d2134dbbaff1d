#pragma once

// Makes the folder browsers and the WebDAV screens reachable by route name.
void registerFileScreens();
