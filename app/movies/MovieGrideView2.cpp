/*
 * Lists the titles the user can resume and starts the player straight from a card. An episode
 * first fetches its season, so the player gets the episodes around it as a playlist; other types
 * open the player at once. All ways end in startPlayer(), which works out title and start position
 * from the chosen item. A stopped playback reloads the grid, since it can change what is left to
 * resume.
 */
#include "movies/MovieGrideView2.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "media_server/MediaServerClient.h"
#include "media_server/PlaybackReports.h"
#include "media_server/ServerFailure.h"
#include "media_server/ServerPaths.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"

#include <QPointer>

MovieGrideView2::MovieGrideView2(const ScreenContext &context, ItemPtr categoryItem, NetworkFolder folder, QObject *parent)
    : LibraryGrid(context, std::move(categoryItem), std::move(folder), TitleCardModel::Look::Landscape, parent)
{
    m_playbackStopped = context.bus().subscribe<PlaybackStoppedEvent>([this](const PlaybackStoppedEvent &) { reload(); });
}

QString MovieGrideView2::requestPath(int) const
{
    // The page number is unused: the resume list is one request.
    return ServerPaths::resume(client().user());
}

void MovieGrideView2::failed(const HttpResponse &response)
{
    context().toast(ServerFailure::describe(response));
}

QString MovieGrideView2::displayTitle(const Item &item)
{
    const QString name = item.name.value_or(QString());
    if (item.type != QLatin1String("Episode"))
        return name;
    return name + QLatin1Char(' ') + item.seasonName.value_or(QString()) + QStringLiteral(": ") + item.year.value_or(QString());
}

std::optional<qint64> MovieGrideView2::startPosition(const Item &item)
{
    const qint64 ticks = item.playbackPositionTicks.value_or(0);
    // Zero, negative or missing ticks all mean there is no position to resume. Otherwise
    // 15,000,000 ticks give 1,500 ms.
    if (ticks <= 0)
        return std::nullopt;
    return TitleDetails::ticksToMs(ticks);
}

void MovieGrideView2::open(const ItemPtr &item)
{
    _play(item);
}

// A movie is its own one-entry playlist; a type other than movie or episode gets an empty one.
void MovieGrideView2::_play(const ItemPtr &item)
{
    if (item->type == QLatin1String("Movie")) {
        startPlayer(item, {item}, 0);
        return;
    }
    if (item->type != QLatin1String("Episode")) {
        startPlayer(item, {}, 0);
        return;
    }
    const QString path = ServerPaths::seasonEpisodes(item->seriesId.value_or(QString()), item->seasonId.value_or(QString()),
                                                     client().user());
    // The callback holds its own ItemPtr, so the item outlives a reload of the grid while the
    // season loads. The player opens from here even when the request failed.
    client().get(path, this, [this, item](const HttpResponse &response) {
        ItemList episodes;
        const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
        // A failed read may have added some episodes already; clearing drops such a partial list.
        if (!answer || !ServerItemReader::read(*answer, ServerItemReader::Rule::Episodes, episodes))
            episodes.clear(); // the player copes with an empty list
        // Stays 0 when the episode is not in the list. For ids a, b, c and item c the loop ends
        // with index 2.
        int index = 0;
        for (int i = 0; i < episodes.size(); ++i) {
            if (episodes.at(i)->id == item->id) {
                index = i;
                break;
            }
        }
        startPlayer(item, episodes, index);
    });
}

void MovieGrideView2::startPlayer(const ItemPtr &item, const ItemList &playlist, int index)
{
    // The position comes from the card's item, not from the matching playlist entry.
    const ServerPlayerArgs args{item, displayTitle(*item), startPosition(*item), playlist, index, folder()};
    context().open({QStringLiteral("ServerVideoPlayer"), QVariant::fromValue(args)});
}
