/*
 * Chooses the screen by the item's type; item must not be null, and one without a type goes to the
 * series screen.
 */
#include "movies/DetailRoute.h"

#include "common/RouteArgs.h"

Route detailRoute(const NetworkFolder &folder, const ItemPtr &item)
{
    const QString target = item->type == QLatin1String("Movie") ? QStringLiteral("MovieDetailPage")
                                                                 : QStringLiteral("SeriesDetailPage");
    return {target, QVariant::fromValue(MediaItemArgs{folder, item})};
}
