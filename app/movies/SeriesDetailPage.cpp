/*
 * Loads a series in steps: the title's details, then its seasons, then the episodes of the first
 * season. The seasons are requested even when the details failed. One overlay hold spans the first
 * two steps and another spans each episode request. Choosing a season repeats the episode step,
 * and choosing an episode hands the player the whole loaded list with the position in it.
 */
#include "movies/SeriesDetailPage.h"

#include "common/ScreenRegistry.h"
#include "media_server/MediaServerSession.h"
#include "media_server/ServerFailure.h"

SeriesDetailPage::SeriesDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent)
    : TitleDetailPage(context, args, QStringLiteral("movies/SeriesDetailPageView.qml"), parent)
{
    setReady(true);
}

QStringList SeriesDetailPage::seasonNames() const
{
    QStringList out;
    // A season without a name still adds an empty string, so positions here match the indexes
    // chooseSeason() takes.
    for (const Season &season : m_seasons)
        out.append(season.name.value_or(QString()));
    return out;
}

void SeriesDetailPage::opened()
{
    m_openingOverlay.show();
    session().details(mediaItem()->id.value_or(QString()), this, [this](const ServerAnswer<TitleInfo> &answer) {
        readSeries(answer);
        requestSeasons();
    });
}

void SeriesDetailPage::closing()
{
    // The screen may close before an answer comes, so both holds are released here too.
    m_openingOverlay.release();
    m_episodesOverlay.release();
}

void SeriesDetailPage::readSeries(const ServerAnswer<TitleInfo> &answer)
{
    if (answer.failed) {
        context().toast(answer.failure);
        return;
    }
    // The facts are applied before the marks are checked: an answer without marks still shows its
    // synopsis and people, and only the favourite mark stays as it was.
    readFacts(answer.value);
    emit detailsChanged();
    if (!answer.value.marks) {
        context().toast(ServerFailure::unreadable());
        return;
    }
    setFavorite(answer.value.marks->favorite);
}

void SeriesDetailPage::requestSeasons()
{
    session().seasons(mediaItem()->id.value_or(QString()), this,
                      [this](const ServerAnswer<QList<Season>> &answer) { readSeasons(answer); });
}

void SeriesDetailPage::readSeasons(const ServerAnswer<QList<Season>> &answer)
{
    // A failure here says nothing: the series simply shows no seasons.
    m_seasons.append(answer.value);
    // requestEpisodes() reads m_seasons without a range check, so an empty list must not reach it.
    // It shows its own overlay before the opening one is released below.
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

void SeriesDetailPage::requestEpisodes(int season)
{
    // Emptied before the request, so the previous season's episodes don't show under the new one
    // and chooseEpisode() finds nothing to play meanwhile.
    m_episodes.clear();
    emit episodesChanged();
    // The first load is number 1; two quick choices become 2 and 3. Answers 1 and 2 then return
    // before touching the overlay or the list, which belong to request 3.
    const int generation = ++m_episodesGeneration;
    m_episodesOverlay.release();
    m_episodesOverlay.show();
    session().episodes(mediaItem()->id.value_or(QString()), m_seasons.at(season).id.value_or(QString()), this,
                       [this, generation](const ServerAnswer<ItemList> &answer) {
        if (generation != m_episodesGeneration)
            return;
        m_episodesOverlay.release();
        if (answer.failed)
            context().toast(answer.failure);
        m_episodes = answer.value;
        emit episodesChanged();
    });
}

QString SeriesDetailPage::episodeTitle(int index) const
{
    // The index must be valid, as there is no check here. Index 2 is shown as episode 3.
    const Item &episode = *m_episodes.at(index);
    return episode.seriesName.value_or(QString()) + QLatin1Char(' ') + episode.seasonName.value_or(QString())
        + QStringLiteral("： ") + QString::number(index + 1) + QLatin1Char(' ') + episode.name.value_or(QString());
}

void SeriesDetailPage::chooseEpisode(int index)
{
    if (index < 0 || index >= m_episodes.size())
        return;
    const ItemPtr episode = m_episodes.at(index);
    // The list is copied with the title and index, so they still belong together if m_episodes
    // changes before the resume question is answered.
    const ItemList shown = m_episodes;
    const QString title = episodeTitle(index);
    playAsked(episode->playbackPositionTicks.value_or(0), [this, episode, shown, index, title](std::optional<qint64> startMs) {
        context().open({QStringLiteral("ServerVideoPlayer"),
                        QVariant::fromValue(ServerPlayerArgs{episode, title, startMs, shown, index, folder()})});
    });
}
