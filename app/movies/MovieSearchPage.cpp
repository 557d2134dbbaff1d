/*
 * Sends a keyword to the media server and fills a card model with the titles that come back. Each
 * search takes a new generation number, and an answer is used only if its number is still the
 * current one. Cards pass their keys through the shared key rules, and activating one opens its
 * detail route.
 */
#include "movies/MovieSearchPage.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerItemReader.h"
#include "media_server/ServerPaths.h"
#include "movies/DetailRoute.h"
#include "movies/MovieCardKeys.h"
#include "platform/http/HttpResponse.h"

MovieSearchPage::MovieSearchPage(const ScreenContext &context, NetworkFolder folder, QObject *parent)
    : Screen(context, QStringLiteral("movies/MovieSearchPageView.qml"), false, parent),
      m_folder(std::move(folder)),
      m_client(new MediaServerClient(m_folder, this)),
      m_results(new TitleCardModel(TitleCardModel::Look::Poster, this))
{
    m_client->keepDialectIn(context.prefs);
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
    // Old results go first, so they also vanish when the keyword is blank.
    m_results->clear();
    const QString keyword = m_keyword.trimmed();
    if (keyword.isEmpty()) {
        context().toast(tr("Input Keywords"));
        return;
    }
    const int generation = ++m_generation;
    m_client->get(ServerPaths::search(m_client->user(), keyword), this, [this, generation](const HttpResponse &response) {
        // If search 1 answers after search 2 has started, 1 no longer equals 2 and its titles are
        // dropped.
        if (generation != m_generation)
            return;
        ItemList found;
        // A failure says nothing; what was read before it stays.
        if (const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response))
            ServerItemReader::read(*answer, ServerItemReader::Rule::Titles, found);
        m_results->append(found, *m_client);
        // Set after a failure as well, so the search counts as done with no results.
        setSearched(true);
    });
}

void MovieSearchPage::clear()
{
    // Makes the answer of a running search stale, so it cannot refill the emptied list.
    ++m_generation;
    m_results->clear();
    setSearched(false);
    m_keyword.clear();
    // The member is changed directly here, not through the property, so the signal has to be sent
    // by hand.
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
    const ItemPtr item = m_results->at(index);
    // No item at this index, nothing to open.
    if (!item)
        return;
    context().open(detailRoute(m_folder, item));
}
