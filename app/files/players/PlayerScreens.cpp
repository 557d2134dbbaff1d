/*
 * Maps two route names to factories that build each player from its PlayerArgs, then marks those
 * names as playing media.
 */
#include "files/players/PlayerScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/players/AudioPlayer.h"
#include "files/players/FileVideoPlayer.h"

void registerPlayerScreens()
{
    ScreenRegistry::registerScreen<PlayerArgs>(QStringLiteral("FileVideoPlayer"), [](const ScreenContext &context, const PlayerArgs &args) -> Screen * {
        return new FileVideoPlayer(context, args);
    });
    ScreenRegistry::registerScreen<PlayerArgs>(QStringLiteral("AudioPlayer"), [](const ScreenContext &context, const PlayerArgs &args) -> Screen * {
        return new AudioPlayer(context, args);
    });
    // These strings must match the names registered above, as nothing else here ties the mark to
    // the screen.
    ScreenRegistry::markPlaysMedia(QStringLiteral("FileVideoPlayer"));
    ScreenRegistry::markPlaysMedia(QStringLiteral("AudioPlayer"));
}
