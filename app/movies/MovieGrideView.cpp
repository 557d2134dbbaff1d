/*
 * Fills the poster grid from one library or from the favourites, depending on the category's type.
 * The paging comes from LibraryGrid, which calls request(), keeps() and pagesBySize() here. The
 * sort code is read from the preferences at construction and replaced through MediaMovieSortEvent,
 * after which the titles load again from page 1.
 */
#include "movies/MovieGrideView.h"

#include "movies/DetailRoute.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

namespace {

bool isFavorites(const Item &category)
{
    return category.type == QLatin1String("favorite");
}

} // namespace

MovieGrideView::MovieGrideView(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                               QObject *parent)
    : LibraryGrid(context, std::move(categoryItem), session, TitleCardModel::Look::Poster, parent),
      m_sortCode(context.prefs.getText(PrefKeys::cachedMediaMovieSort).value_or(QStringLiteral("1")))
{
    m_sort = context.bus().subscribe<MediaMovieSortEvent>([this](const MediaMovieSortEvent &event) {
        sortChanged(event.sort);
    });
}

std::pair<QString, QString> MovieGrideView::sortTexts(const QString &sortCode)
{
    if (sortCode == QLatin1String("2"))
        return {QStringLiteral("DateCreated,SortName"), QStringLiteral("Descending")};
    if (sortCode == QLatin1String("3"))
        return {QStringLiteral("ProductionYear,PremiereDate,SortName"), QStringLiteral("Descending")};
    // Code "1" lands here, and so does an unknown or empty one.
    return {QStringLiteral("SortName"), QStringLiteral("Ascending")};
}

void MovieGrideView::request(int page, const QObject *receiver, MediaServerSession::Done<ItemList> done) const
{
    const Item &category = categoryItem();
    // The favourites request takes no page, and pagesBySize() is false for them to match;
    // otherwise reaching the end could fetch the same list again and append it twice.
    if (isFavorites(category)) {
        session().favorites(receiver, std::move(done));
        return;
    }
    const auto [sortBy, sortOrder] = sortTexts(m_sortCode);
    // Pages count from 1 but the offset from 0: page 1 starts at 0, page 3 at twice pageSize.
    session().libraryPage(category.id.value_or(QString()), (page - 1) * MediaServerSession::pageSize, sortBy, sortOrder,
                          category.type == QLatin1String("tvshows"), receiver, std::move(done));
}

bool MovieGrideView::keeps(const Item &item) const
{
    return item.type == QLatin1String("Movie") || item.type == QLatin1String("Series");
}

bool MovieGrideView::pagesBySize() const
{
    return !isFavorites(categoryItem());
}

void MovieGrideView::failed(const QString &failure)
{
    context().toast(failure);
}

void MovieGrideView::open(const ItemPtr &item)
{
    context().open(detailRoute(folder(), item));
}

void MovieGrideView::sortChanged(const QString &sortCode)
{
    if (sortCode == m_sortCode)
        return;
    // Set before reload(), since request() builds the query from it.
    m_sortCode = sortCode;
    Preferences prefs = context().prefs;
    prefs.setText(PrefKeys::cachedMediaMovieSort, sortCode);
    reload();
}
