#pragma once
#include "atv/LiveTvLibrary.h"
#include "common/ScreenContext.h"
#include "common/SourceDirectory.h"
#include "platform/window/WindowControl.h"
#include "tool/EventBus.h"
#include "tool/Toast.h"

// The services of a screen under test: the test's store and navigator, the engine it
// chooses (none by default), the process's event bus, toast and window control, and a Live
// TV library and a source directory over the test's store.
inline ScreenContext testContext(Preferences prefs, Navigator *navigator, MediaEngineFactory::Create engines = {})
{
    ScreenContext context{prefs, &WindowControl::instance(), std::move(engines), &EventBus::instance(),
                          navigator, &Toast::instance()};
    context.liveTvLibrary = std::make_shared<LiveTvLibrary>(prefs, &EventBus::instance());
    context.sourceDirectory = std::make_shared<SourceDirectory>(std::move(prefs), &EventBus::instance());
    return context;
}
