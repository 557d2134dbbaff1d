/*
 * Loads the titles of one tab page by page into the card model, while subclasses supply the
 * request path, reading rule, filter and reactions. start and reload ask for page 1, received
 * handles each answer, and reachedEnd asks for the next page. A generation number, shared by
 * reload and the request callbacks, decides whether an answer still counts.
 */
#include "movies/LibraryGrid.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerPaths.h"
#include "platform/http/HttpResponse.h"
#include "tool/Events.h"

LibraryGrid::LibraryGrid(const ScreenContext &context, ItemPtr categoryItem, NetworkFolder folder,
                         TitleCardModel::Look look, QObject *parent)
    : QObject(parent),
      m_context(context),
      m_category(std::move(categoryItem)),
      m_folder(std::move(folder)),
      m_client(new MediaServerClient(m_folder, this)),
      m_titles(new TitleCardModel(look, this))
{
    m_client->keepDialectIn(m_context.prefs);
    m_tabFocus = m_context.bus().subscribe<MovieHomeTabFocusEvent>([this](const MovieHomeTabFocusEvent &) {
        emit scrollToTop();
    });
}

LibraryGrid::~LibraryGrid() = default;

void LibraryGrid::start()
{
    _fetchMediaData(1);
}

void LibraryGrid::reload()
{
    // Must be raised before the new request is sent, so that requests still under way keep the old
    // number and cannot add their titles to the emptied list.
    ++m_generation;
    m_titles->clear();
    m_page = 1;
    m_loading = false;
    emit stateChanged();
    _fetchMediaData(1);
}

void LibraryGrid::_fetchMediaData(int page)
{
    m_page = page;
    m_loading = true;
    emit stateChanged();
    const int generation = m_generation;
    m_client->get(requestPath(page), this, [this, page, generation](const HttpResponse &response) {
        // A request sent at generation 0 and answered after a reload finds 1 here. It is dropped
        // whole, so it does not clear m_loading for the newer request either.
        if (generation == m_generation)
            received(page, response);
    });
}

void LibraryGrid::received(int page, const HttpResponse &response)
{
    m_loading = false;
    const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
    ItemList items;
    if (!answer || !ServerItemReader::read(*answer, rule(), items)) {
        emit stateChanged();
        failed(response);
        return;
    }
    ItemList kept;
    for (const ItemPtr &item : items) {
        if (keeps(*item))
            kept.append(item);
    }
    m_titles->append(kept, *m_client);
    // The server's count is compared, not the kept one: a full page still means more may follow,
    // even if keeps dropped some of its titles.
    if (!items.isEmpty())
        m_morePages = pagesBySize() && items.size() == ServerPaths::pageSize;
    emit stateChanged();
    // Later pages are added below what the user is looking at, so the view must stay where it is.
    if (page == 1)
        emit scrollToTop();
}

void LibraryGrid::reachedEnd()
{
    // The loading check stops a second request for the same page when the view reports its end
    // again before the answer is in.
    if (!m_morePages || m_loading)
        return;
    _fetchMediaData(m_page + 1);
}

bool LibraryGrid::cardKey(int index, int action)
{
    using MovieCardKeys::Outcome;
    const Outcome outcome = MovieCardKeys::decide(card(), Action(action), index, m_titles->count(),
                                                  QStringLiteral("MovieHome"));
    if (outcome == Outcome::Activate)
        activate(index);
    else if (outcome == Outcome::TabFocus)
        m_context.bus().publish(MovieHomeTabFocusEvent{});
    // Held counts as handled although nothing ran; that is what keeps the focus on the card.
    return outcome != Outcome::Ignored;
}

void LibraryGrid::activate(int index)
{
    if (const ItemPtr item = m_titles->at(index))
        open(item);
}
