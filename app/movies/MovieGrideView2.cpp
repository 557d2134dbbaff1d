/*
 * Lists what can be resumed and plays a card at once instead of opening its details. open() leads
 * through _play(), which picks the playlist by the item's type, to startPlayer(), which adds the
 * title and start position. For an episode the playlist takes a second request, so the player
 * opens only when that answer arrives.
 */
#include "movies/MovieGrideView2.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "media_server/PlaybackReports.h"
#include "media_server/TitleDetails.h"

#include <QPointer>

MovieGrideView2::MovieGrideView2(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                                 QObject *parent)
    : LibraryGrid(context, std::move(categoryItem), session, TitleCardModel::Look::Landscape, parent)
{
    m_playbackStopped = context.bus().subscribe<PlaybackStoppedEvent>([this](const PlaybackStoppedEvent &) { reload(); });
}

// The page number is unused: pagesBySize() keeps its default false, so m_morePages stays false and
// scrolling to the end asks for nothing.
void MovieGrideView2::request(int, const QObject *receiver, MediaServerSession::Done<ItemList> done) const
{
    session().resume(receiver, std::move(done));
}

void MovieGrideView2::failed(const QString &failure)
{
    context().toast(failure);
}

QString MovieGrideView2::displayTitle(const Item &item)
{
    const QString name = item.name.value_or(QString());
    if (item.type != QLatin1String("Episode"))
        return name;
    // The name "Show" and season "Season 1" give "Show Season 1: " followed by the text of the
    // year field.
    return name + QLatin1Char(' ') + item.seasonName.value_or(QString()) + QStringLiteral(": ") + item.year.value_or(QString());
}

std::optional<qint64> MovieGrideView2::startPosition(const Item &item)
{
    const qint64 ticks = item.playbackPositionTicks.value_or(0);
    if (ticks <= 0)
        return std::nullopt;
    return TitleDetails::ticksToMs(ticks);
}

void MovieGrideView2::open(const ItemPtr &item)
{
    _play(item);
}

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
    const QString series = item->seriesId.value_or(QString());
    // The lambda holds its own ItemPtr, so the item outlives a reload() that clears the grid
    // before the answer comes.
    session().seasonEpisodes(series, item->seasonId.value_or(QString()), this, [this, item](const ServerAnswer<ItemList> &answer) {
        // The player copes with an empty list.
        const ItemList episodes = answer.failed ? ItemList{} : answer.value;
        // Stays 0 when the list is empty or lacks the item; a match on the third episode gives 2.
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
    const ServerPlayerArgs args{item, displayTitle(*item), startPosition(*item), playlist, index, folder()};
    context().open({QStringLiteral("ServerVideoPlayer"), QVariant::fromValue(args)});
}
