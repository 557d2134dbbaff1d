#pragma once

// Keeps the display awake while the program runs, through the session's screen saver
// service; silently does nothing without a session bus.
class WakeLock
{
public:
    static void enable();
};
