/*
 * Runs a keyword search on a media server and lists the answers as poster cards. A search with a
 * keyword empties the card model, takes a new generation number and sends the request; the answer
 * is appended only while its number is still the latest, so a slow earlier answer can't mix with a
 * newer one. Pressing a card opens the detail route of its record.
 */
#include "movies/MovieSearchPage.h"

#include "media_server/MediaServerSession.h"
#include "movies/DetailRoute.h"
#include "movies/MovieCardKeys.h"

MovieSearchPage::MovieSearchPage(const ScreenContext &context, NetworkFolder folder, QObject *parent)
    : Screen(context, QStringLiteral("movies/MovieSearchPageView.qml"), false, parent),
      m_folder(std::move(folder)),
      m_session(MediaServerSession::of(context, m_folder, this)),
      m_results(new TitleCardModel(TitleCardModel::Look::Poster, this))
{
    setReady(true);
}

void MovieSearchPage::setSearched(bool searched)
{
    if (m_searched == searched)
        return;
    m_searched = searched;
    emit searchedChanged();
}

void MovieSearchPage::search()
{
    _search();
}

void MovieSearchPage::_search()
{
    // The grid is emptied before the keyword is checked, so a blank search also removes the old
    // cards.
    m_results->clear();
    const QString keyword = m_keyword.trimmed();
    if (keyword.isEmpty()) {
        context().toast(tr("Input Keywords"));
        return;
    }
    const int generation = ++m_generation;
    m_session->search(keyword, this, [this, generation](const ServerAnswer<ItemList> &answer) {
        if (generation != m_generation)
            return;
        // A failure says nothing; what was read before it stays.
        m_results->append(answer.value, *m_session);
        setSearched(true);
    });
}

void MovieSearchPage::clear()
{
    // An answer still on its way now fails the generation check in _search() and can't refill the
    // cleared grid.
    ++m_generation;
    m_results->clear();
    setSearched(false);
    // Writing the member directly emits nothing, unlike a write through the property, so the
    // signal follows by hand.
    m_keyword.clear();
    emit keywordChanged();
}

bool MovieSearchPage::cardKey(int index, int action)
{
    using MovieCardKeys::Outcome;
    // Every result card is given index 0, so Left stays on a card and Right only on a
    // single result.
    const Outcome outcome = MovieCardKeys::decide(MovieCardKeys::Card::Poster, Action(action), 0, m_results->count(),
                                                  QStringLiteral("MovieSearch"));
    if (outcome == Outcome::Activate)
        activate(index);
    return outcome != Outcome::Ignored;
}

void MovieSearchPage::activate(int index)
{
    // at() gives null for an index outside the list, and then nothing opens.
    const ItemPtr item = m_results->at(index);
    if (!item)
        return;
    context().open(detailRoute(m_folder, item));
}
