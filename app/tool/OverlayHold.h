#pragma once
#include "tool/LoadingOverlay.h"

// The loading overlay as one screen holds it: the screen hides only what it showed, and
// hides it at the latest when it is destroyed.
class OverlayHold
{
public:
    OverlayHold() = default;
    OverlayHold(const OverlayHold &) = delete;
    OverlayHold &operator=(const OverlayHold &) = delete;
    ~OverlayHold() { release(); }

    void show()
    {
        m_shown = true;
        LoadingOverlay::instance().show();
    }
    void release()
    {
        if (!m_shown)
            return;
        m_shown = false;
        LoadingOverlay::instance().hide();
    }

private:
    bool m_shown = false;
};
