#pragma once
#include "media_server/ServerAnswer.h"
#include "media_server/TitleRecords.h"
#include "movies/TitleDetailPage.h"
#include "tool/OverlayHold.h"

#include <QStringList>

// A series on the media server: facts, people and the favourite mark as for a movie, the
// seasons and the chosen season's episodes; an episode plays with its season as the list.
class SeriesDetailPage : public TitleDetailPage
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("screens come from C++")
    Q_PROPERTY(QStringList seasonNames READ seasonNames NOTIFY seasonsChanged)
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY seasonsChanged)
    Q_PROPERTY(int episodeCount READ episodeCount NOTIFY episodesChanged)
public:
    SeriesDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent = nullptr);

    const QList<Season> &seasons() const { return m_seasons; }
    QStringList seasonNames() const;
    int selectedSeason() const { return m_selectedSeason; }
    const ItemList &episodes() const { return m_episodes; }
    int episodeCount() const { return int(m_episodes.size()); }

    Q_INVOKABLE void chooseSeason(int index);
    Q_INVOKABLE void chooseEpisode(int index);
    // The player's title for episode i of the shown season.
    QString episodeTitle(int index) const;

Q_SIGNALS:
    void seasonsChanged();
    void episodesChanged();

protected:
    void opened() override;
    void closing() override;

private:
    void readSeries(const ServerAnswer<TitleInfo> &answer);
    void requestSeasons();
    void readSeasons(const ServerAnswer<QList<Season>> &answer);
    void requestEpisodes(int season);

    QList<Season> m_seasons;
    ItemList m_episodes;
    int m_selectedSeason = 0;
    int m_episodesGeneration = 0; // only the latest request fills the grid
    OverlayHold m_openingOverlay;
    OverlayHold m_episodesOverlay;
};
