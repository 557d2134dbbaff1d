/*
 * Opens SDL at run time and looks up each needed function by name, filling one static table.
 * Callers get a pointer to that table through load(), or null when the library or a required
 * function is absent. inProcess() only asks whether the library is loaded and leaves the table
 * alone.
 */
#include "platform/remotes/gamepad/SdlGamepadLibrary.h"

#include <dlfcn.h>

namespace {

constexpr const char *kFile = "libSDL2-2.0.so.0";

template <typename F>
bool resolve(void *handle, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

const SdlGamepadLibrary *loadOnce()
{
    void *handle = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    // Static, so the pointer returned below stays valid for the rest of the run.
    static SdlGamepadLibrary sdl;
    // The chain stops at the first name not found, leaving the table partly filled; it is then not
    // handed out.
    const bool complete = resolve(handle, "SDL_SetHint", sdl.setHint)
        && resolve(handle, "SDL_InitSubSystem", sdl.initSubSystem)
        && resolve(handle, "SDL_QuitSubSystem", sdl.quitSubSystem)
        && resolve(handle, "SDL_GetError", sdl.getError)
        && resolve(handle, "SDL_PumpEvents", sdl.pumpEvents)
        && resolve(handle, "SDL_PeepEvents", sdl.peepEvents)
        && resolve(handle, "SDL_AddEventWatch", sdl.addEventWatch)
        && resolve(handle, "SDL_DelEventWatch", sdl.delEventWatch)
        && resolve(handle, "SDL_GameControllerOpen", sdl.controllerOpen)
        && resolve(handle, "SDL_GameControllerClose", sdl.controllerClose)
        && resolve(handle, "SDL_GameControllerGetJoystick", sdl.controllerJoystick)
        && resolve(handle, "SDL_GameControllerName", sdl.controllerName)
        && resolve(handle, "SDL_JoystickInstanceID", sdl.joystickInstanceId);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    // The result is ignored on purpose: a null controllerPath is allowed and callers must test for
    // it.
    resolve(handle, "SDL_GameControllerPath", sdl.controllerPath);
    // Never unloaded: SDL may still have threads of its own.
    return &sdl;
}

} // namespace

bool SdlGamepadLibrary::inProcess()
{
    void *handle = dlopen(kFile, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle); // only the reference RTLD_NOLOAD added
    return handle != nullptr;
}

const SdlGamepadLibrary *SdlGamepadLibrary::load()
{
    // Initialised on the first call only, so a failure is remembered too: later calls return null
    // without trying again.
    static const SdlGamepadLibrary *const loaded = loadOnce();
    return loaded;
}
