#pragma once
#include <libcec/cectypes.h>

#include <functional>

// The HDMI-CEC adapter as the program needs it: found and opened, closed, and the two
// messages the power behaviour sends. Every call may block for as long as the bus takes
// (a second or more), so none is made on the UI thread. The handlers are called on the
// adapter's own threads, from open() until close() returns.
class CecAdapter
{
public:
    struct Handlers
    {
        // The TV's remote: duration 0 at the press, the held time at the release.
        std::function<void(const CEC::cec_keypress &)> keyPress;
        // Every other message addressed to us or to all.
        std::function<void(const CEC::cec_command &)> command;
        // The adapter went away (unplugged); close() follows.
        std::function<void()> lost;
    };

    virtual ~CecAdapter() = default;

    // Looks for an adapter and opens the first one found; false, and nothing said, when
    // there is none (or its library is missing).
    virtual bool open(const Handlers &handlers) = 0;
    virtual void close() = 0;
    // Tells the TV to show us (switching its input to ours), waking it if it sleeps.
    virtual bool makeActiveSource() = 0;
    virtual bool putTvInStandby() = 0;
};
