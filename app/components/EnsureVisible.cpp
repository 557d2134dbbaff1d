/*
 * Computes a scroll offset from plain numbers, keeping no state.
 */
#include "components/EnsureVisible.h"

#include <algorithm>

EnsureVisible &EnsureVisible::instance()
{
    static EnsureVisible logic;
    return logic;
}

double EnsureVisible::targetOffset(double itemStart, double itemSize, double viewportSize, double contentSize,
                                   double alignment)
{
    // Item at 500 of size 100, viewport 400, alignment 0.5: 500 + 50 - 200 = 350; with content 600
    // it is capped at 200.
    const double target = itemStart + itemSize * alignment - viewportSize * alignment;
    return std::clamp(target, 0.0, std::max(0.0, contentSize - viewportSize));
}
