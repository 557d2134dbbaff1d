/*
 * Registers one factory per music screen under the name that the pages pass to open().
 */
#include "music/MusicScreens.h"

#include "common/ScreenRegistry.h"
#include "music/MusicDetailPage.h"
#include "music/MusicHomePage.h"
#include "music/MusicSearchPage.h"

// Has to run before a music screen is opened by name. The names must match the strings used in
// MusicHomePage and MusicSearchPage.
void registerMusicScreens()
{
    ScreenRegistry::registerScreen(QStringLiteral("MusicHomePage"),
                                   [](const ScreenContext &context) -> Screen * { return new MusicHomePage(context); });
    // This factory takes an argument: the callers wrap a Music in the QVariant they pass to
    // open().
    ScreenRegistry::registerScreen<Music>(QStringLiteral("MusicDetailPage"),
                                          [](const ScreenContext &context, const Music &music) -> Screen * {
                                              return new MusicDetailPage(context, music);
                                          });
    ScreenRegistry::registerScreen(QStringLiteral("MusicSearchPage"),
                                   [](const ScreenContext &context) -> Screen * { return new MusicSearchPage(context); });
}
