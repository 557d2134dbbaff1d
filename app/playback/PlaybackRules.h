#pragma once
#include "playback/SeekDebounce.h"

#include <optional>

// How a kind of media is seeked and shown; the presenter follows these and nothing else
// differs between the players it serves.
struct PlaybackRules
{
    bool seeks = true; // live channels are never gone back into
    int seekDelayMs = SeekDebounce::kCheckDelayMs;
    std::optional<int> seekQuietMs = SeekDebounce::kQuietMs; // none: every request is carried out
    int endMarginSeconds = 3;      // a step forward past the end stops this far before it
    bool stepsNeedLength = false;  // without a known length a step does nothing
    bool overrunShowsStart = false; // a position past the length puts the slider at the start

    // Films: presses within 2 s add up to one seek, 2.1 s after the last.
    static PlaybackRules video() { return {}; }
    // Songs: a seek follows each request 100 ms later; steps stay within the length.
    static PlaybackRules audio() { return {true, 100, std::nullopt, 0, true, true}; }
    static PlaybackRules live() { return {false, 0, std::nullopt, 0, true, false}; }
};
