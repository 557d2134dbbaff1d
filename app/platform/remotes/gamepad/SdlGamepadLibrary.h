#pragma once
#include <SDL.h>

// The part of SDL 2 the game pads need, loaded when the program starts looking for pads, so a
// system without libSDL2 runs without them (and without a message). Only the header's types
// are used at build time.
struct SdlGamepadLibrary
{
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_PumpEvents) pumpEvents;
    decltype(&SDL_PeepEvents) peepEvents;
    decltype(&SDL_AddEventWatch) addEventWatch;
    decltype(&SDL_DelEventWatch) delEventWatch;
    decltype(&SDL_GameControllerOpen) controllerOpen;
    decltype(&SDL_GameControllerClose) controllerClose;
    decltype(&SDL_GameControllerGetJoystick) controllerJoystick;
    decltype(&SDL_GameControllerName) controllerName;
    decltype(&SDL_JoystickInstanceID) joystickInstanceId;
    // SDL 2.24 and later; without it every pad is polled.
    decltype(&SDL_GameControllerPath) controllerPath = nullptr;

    // Null when libSDL2-2.0.so.0 or one of the functions is missing. Loaded once, kept.
    static const SdlGamepadLibrary *load();
    // Something else in the process loaded it already: using it costs nothing more.
    static bool inProcess();
};
