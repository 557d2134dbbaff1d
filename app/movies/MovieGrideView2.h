#pragma once
#include "movies/LibraryGrid.h"

// The continue-watching grid: four landscape cards a row showing how far each title was
// watched. A card plays at once from where it stopped, and the list reloads once the server
// has taken the player's stop report.
class MovieGrideView2 : public LibraryGrid
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("grids come from the movie home")
public:
    MovieGrideView2(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                    QObject *parent = nullptr);

    // The player's title for a resumed item: "Series Season 1: Episode" for an episode.
    static QString displayTitle(const Item &item);
    // Ticks of 100 ns to whole milliseconds, rounded up; none for no position.
    static std::optional<qint64> startPosition(const Item &item);

protected:
    MovieCardKeys::Card card() const override { return MovieCardKeys::Card::Resume; }
    void request(int page, const QObject *receiver, MediaServerSession::Done<ItemList> done) const override;
    void failed(const QString &failure) override;
    void open(const ItemPtr &item) override;

private:
    void _play(const ItemPtr &item);
    void startPlayer(const ItemPtr &item, const ItemList &playlist, int index);

    Subscription m_playbackStopped;
};
