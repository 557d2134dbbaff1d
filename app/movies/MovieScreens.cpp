#include "movies/MovieScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "media_server/MediaServerAddPage.h"
#include "movies/MovieHomePage.h"
#include "movies/MovieSearchPage.h"

void registerMovieScreens()
{
    ScreenRegistry::registerScreen<ServerKindArgs>(
        QStringLiteral("MediaServerAddPage"), [](const ScreenContext &context, const ServerKindArgs &args) -> Screen * {
            return new MediaServerAddPage(context, args.kind);
        });
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("MovieHomePage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new MovieHomePage(context, folder);
        });
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("MovieSearchPage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new MovieSearchPage(context, folder);
        });
}
