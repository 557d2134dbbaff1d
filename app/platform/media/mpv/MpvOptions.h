#pragma once
#include "platform/media/mpv/MpvCore.h"

// Where a core's picture and sound go.
enum class MpvOutput {
    Surface,  // video drawn by an MpvVideoItem through the render API, audio to the sound server
    Headless, // vo=null, ao=null: tests and measurements
};

// The options every core starts with, each with the reason it is set.
class MpvOptions
{
public:
    static MpvCore::OptionList defaults(MpvOutput output);
};
