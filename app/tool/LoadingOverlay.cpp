/*
 * Creates the single overlay on first use and returns it afterwards.
 */
#include "tool/LoadingOverlay.h"

LoadingOverlay &LoadingOverlay::instance()
{
    static LoadingOverlay overlay;
    return overlay;
}
