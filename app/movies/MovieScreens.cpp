/*
 * Connects screen names with the code that builds each screen. Routes opened elsewhere carry such
 * a name and a QVariant of arguments; the entry found under the name unpacks the arguments and
 * returns a new screen. The names are plain strings, so they must match those used in the routes
 * exactly.
 */
#include "movies/MovieScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "media_server/MediaServerAddPage.h"
#include "media_server/ServerVideoPlayer.h"
#include "movies/MovieDetailPage.h"
#include "movies/MovieHomePage.h"
#include "movies/MovieSearchPage.h"
#include "movies/SeriesDetailPage.h"

// Needs to run before a route to one of these screens is opened.
void registerMovieScreens()
{
    // A kind: a new server; a stored source: that source, to sign in again.
    ScreenRegistry::registerFactory(QStringLiteral("MediaServerAddPage"),
                                    [](const ScreenContext &context, const QVariant &args) -> Screen * {
                                        // This screen accepts two argument types, so it uses a
                                        // plain factory and compares the exact meta type itself.
                                        // The other screens name their single type as the template
                                        // argument.
                                        if (args.metaType() == QMetaType::fromType<ServerKindArgs>())
                                            return new MediaServerAddPage(context, args.value<ServerKindArgs>().kind);
                                        if (args.metaType() == QMetaType::fromType<NetworkFolder>())
                                            return new MediaServerAddPage(context, args.value<NetworkFolder>());
                                        // Arguments of another type give no screen.
                                        return nullptr;
                                    });
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("MovieHomePage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new MovieHomePage(context, folder);
        });
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("MovieSearchPage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new MovieSearchPage(context, folder);
        });
    ScreenRegistry::registerScreen<ServerPlayerArgs>(
        QStringLiteral("ServerVideoPlayer"), [](const ScreenContext &context, const ServerPlayerArgs &args) -> Screen * {
            return new ServerVideoPlayer(context, args);
        });
    // Marks the player by its registered name, so the two strings must stay equal.
    ScreenRegistry::markPlaysMedia(QStringLiteral("ServerVideoPlayer"));
    // Both detail screens take the same arguments; the name in the route decides between them.
    ScreenRegistry::registerScreen<MediaItemArgs>(
        QStringLiteral("MovieDetailPage"), [](const ScreenContext &context, const MediaItemArgs &args) -> Screen * {
            return new MovieDetailPage(context, args);
        });
    ScreenRegistry::registerScreen<MediaItemArgs>(
        QStringLiteral("SeriesDetailPage"), [](const ScreenContext &context, const MediaItemArgs &args) -> Screen * {
            return new SeriesDetailPage(context, args);
        });
}
