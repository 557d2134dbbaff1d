#pragma once
#include "movies/LibraryGrid.h"

// The poster grid of a movie or series library, or of the favourites: six cards a row,
// in the chosen sort order. A card opens the title's detail screen.
class MovieGrideView : public LibraryGrid
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("grids come from the movie home")
public:
    MovieGrideView(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                   QObject *parent = nullptr);

    QString sortCode() const { return m_sortCode; }
    // "1" by name, "2" latest added, "3" latest released: the request's SortBy and SortOrder.
    static std::pair<QString, QString> sortTexts(const QString &sortCode);

protected:
    MovieCardKeys::Card card() const override { return MovieCardKeys::Card::Poster; }
    void request(int page, const QObject *receiver, MediaServerSession::Done<ItemList> done) const override;
    bool keeps(const Item &item) const override;
    bool pagesBySize() const override;
    void failed(const QString &failure) override;
    void open(const ItemPtr &item) override;

private:
    void sortChanged(const QString &sortCode);

    QString m_sortCode;
    Subscription m_sort;
};
