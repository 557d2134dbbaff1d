#pragma once
#include "common/ScreenContext.h"
#include "platform/window/WindowControl.h"
#include "tool/EventBus.h"
#include "tool/Toast.h"

// The services of a screen under test: the test's store and navigator, the engine it
// chooses (none by default), and the process's event bus, toast and window control.
inline ScreenContext testContext(Preferences prefs, Navigator *navigator, MediaEngineFactory::Create engines = {})
{
    return ScreenContext{std::move(prefs), &WindowControl::instance(), std::move(engines), &EventBus::instance(),
                         navigator, &Toast::instance()};
}
