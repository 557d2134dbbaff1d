/*
 * Shows a series by loading three things in turn: the series' details, its seasons and the
 * episodes of one season. Each answer starts the next request, and a failure of the details does
 * not stop the seasons from loading. Choosing a season loads its episodes again, and a generation
 * number keeps late answers for another season out. Choosing an episode opens the player with the
 * shown episodes as its playlist. Two overlays cover the waiting, one for opening and one for
 * episodes.
 */
#include "movies/SeriesDetailPage.h"

#include "common/ScreenRegistry.h"
#include "media_server/MediaServerClient.h"
#include "media_server/ServerFailure.h"
#include "media_server/ServerItemReader.h"
#include "media_server/ServerPaths.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"

#include <QJsonArray>

SeriesDetailPage::SeriesDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent)
    : TitleDetailPage(context, args, QStringLiteral("movies/SeriesDetailPageView.qml"), parent)
{
    setReady(true);
}

QStringList SeriesDetailPage::seasonNames() const
{
    QStringList out;
    for (const Season &season : m_seasons)
        out.append(season.name.value_or(QString()));
    return out;
}

void SeriesDetailPage::opened()
{
    m_openingOverlay.show();
    client().get(ServerPaths::item(client().user(), mediaItem()->id.value_or(QString())), this, [this](const HttpResponse &response) {
        // readSeries() may return early after a failure; the seasons are requested regardless, as
        // they need only the id the page already has.
        readSeries(response);
        requestSeasons();
    });
}

// An answer may still be pending for either overlay, so both are released here.
void SeriesDetailPage::closing()
{
    m_openingOverlay.release();
    m_episodesOverlay.release();
}

void SeriesDetailPage::readSeries(const HttpResponse &response)
{
    const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
    if (!answer) {
        context().toast(ServerFailure::describe(response));
        return;
    }
    // A reference, so the details land in the shared record itself and not in a copy.
    Item &item = *mediaItem();
    item.intro = answer->value(QLatin1String("Overview")).toString();
    item.genres = TitleDetails::joined(answer->value(QLatin1String("Genres")));
    TitleDetails::readPeople(answer->value(QLatin1String("People")), item);
    peopleRead();
    emit detailsChanged();
    const QJsonValue userData = answer->value(QLatin1String("UserData"));
    // The texts and people are already stored and announced at this point. Without user data only
    // the favourite mark keeps its earlier state.
    if (!userData.isObject()) {
        context().toast(ServerFailure::unreadable());
        return;
    }
    setFavorite(userData.toObject().value(QLatin1String("IsFavorite")).toBool());
}

void SeriesDetailPage::requestSeasons()
{
    const QString path = ServerPaths::seriesSeasons(mediaItem()->id.value_or(QString()), client().user());
    client().get(path, this, [this](const HttpResponse &response) { readSeasons(response); });
}

void SeriesDetailPage::readSeasons(const HttpResponse &response)
{
    // A failure here says nothing: the series simply shows no seasons.
    if (const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response)) {
        // A missing or mistyped "Items" gives an empty array, and the loop does not run.
        for (const QJsonValue &value : answer->value(QLatin1String("Items")).toArray()) {
            const QJsonObject season = value.toObject();
            Season record;
            // An id or name that is not a string stays unset. The season is still listed, with an
            // empty name, so the indexes of m_seasons and seasonNames() agree.
            if (season.value(QLatin1String("Id")).isString())
                record.id = season.value(QLatin1String("Id")).toString();
            if (season.value(QLatin1String("Name")).isString())
                record.name = season.value(QLatin1String("Name")).toString();
            m_seasons.append(record);
        }
    }
    // The first season loads without being chosen. Its overlay goes up before the opening one is
    // released, so the waiting display has no gap.
    if (!m_seasons.isEmpty())
        requestEpisodes(0);
    m_openingOverlay.release();
    emit seasonsChanged();
}

void SeriesDetailPage::chooseSeason(int index)
{
    if (index < 0 || index >= m_seasons.size())
        return;
    m_selectedSeason = index;
    emit seasonsChanged();
    requestEpisodes(index); // the shown season too: asked again
}

// The index must be valid: chooseSeason() checks it, and readSeasons() passes 0 only when there
// are seasons.
void SeriesDetailPage::requestEpisodes(int season)
{
    // Emptied at once, so an episode of the previous season cannot be chosen while the new list
    // loads.
    m_episodes.clear();
    emit episodesChanged();
    const int generation = ++m_episodesGeneration;
    // An earlier request may still hold the overlay, so the hold is ended and begun afresh.
    m_episodesOverlay.release();
    m_episodesOverlay.show();
    const QString path = ServerPaths::seriesEpisodes(mediaItem()->id.value_or(QString()),
                                                     m_seasons.at(season).id.value_or(QString()), client().user());
    client().get(path, this, [this, generation](const HttpResponse &response) {
        // A stale answer leaves before touching the overlay, which now belongs to the newer
        // request. If season 2 is chosen while season 1 loads, the answer for season 1 ends here.
        if (generation != m_episodesGeneration)
            return;
        m_episodesOverlay.release();
        ItemList episodes;
        const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
        // No usable answer is described from the response; an answer whose episodes cannot be read
        // gets the "unreadable" message.
        if (!answer || !ServerItemReader::read(*answer, ServerItemReader::Rule::Episodes, episodes))
            context().toast(answer ? ServerFailure::unreadable() : ServerFailure::describe(response));
        m_episodes = episodes;
        emit episodesChanged();
    });
}

// The number is the place in the shown list, counted from 1, not a number from the server. Index 0
// of "Show", "Season 1", "Pilot" gives "Show Season 1： 1 Pilot". The index must be in range.
QString SeriesDetailPage::episodeTitle(int index) const
{
    const Item &episode = *m_episodes.at(index);
    return episode.seriesName.value_or(QString()) + QLatin1Char(' ') + episode.seasonName.value_or(QString())
        + QStringLiteral("： ") + QString::number(index + 1) + QLatin1Char(' ') + episode.name.value_or(QString());
}

void SeriesDetailPage::chooseEpisode(int index)
{
    if (index < 0 || index >= m_episodes.size())
        return;
    const ItemPtr episode = m_episodes.at(index);
    // The callback gets its own copy of the list, so index and playlist still fit together if
    // another season replaces m_episodes before it runs.
    const ItemList shown = m_episodes;
    const QString title = episodeTitle(index);
    playAsked(episode->playbackPositionTicks.value_or(0), [this, episode, shown, index, title](std::optional<qint64> startMs) {
        context().open({QStringLiteral("ServerVideoPlayer"),
                        QVariant::fromValue(ServerPlayerArgs{episode, title, startMs, shown, index, folder()})});
    });
}
