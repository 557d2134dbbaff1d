/*
 * Loads titles page by page into the card model. start(), reload() and reachedEnd() go through
 * _fetchMediaData(), which gives a subclass's request() a callback that ends in received().
 * Subclasses supply the query, the filter, the failure notice and what opening a title does.
 * m_generation ties an answer to the load that asked for it, and m_loading keeps scrolling from
 * asking twice.
 */
#include "movies/LibraryGrid.h"

#include "tool/Events.h"

LibraryGrid::LibraryGrid(const ScreenContext &context, ItemPtr categoryItem, MediaServerSession *session,
                         TitleCardModel::Look look, QObject *parent)
    : QObject(parent),
      m_context(context),
      m_category(std::move(categoryItem)),
      m_session(session),
      m_titles(new TitleCardModel(look, this))
{
    // cardKey() publishes this event too, so going up from the first row also scrolls this grid
    // back to its top.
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
    // Raised before the fetch below captures it, so an answer still on its way carries the old
    // number and is dropped instead of filling the emptied list.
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
    request(page, this, [this, page, generation](const ServerAnswer<ItemList> &answer) {
        if (generation == m_generation)
            received(page, answer);
    });
}

void LibraryGrid::received(int page, const ServerAnswer<ItemList> &answer)
{
    m_loading = false;
    if (answer.failed) {
        emit stateChanged();
        failed(answer.failure);
        return;
    }
    const ItemList &items = answer.value;
    ItemList kept;
    for (const ItemPtr &item : items) {
        if (keeps(*item))
            kept.append(item);
    }
    m_titles->append(kept, *m_session);
    // The server's count is compared, not the filtered one: a full page from which keeps() dropped
    // titles still means there may be more.
    if (!items.isEmpty())
        m_morePages = pagesBySize() && items.size() == MediaServerSession::pageSize;
    emit stateChanged();
    if (page == 1)
        emit scrollToTop();
}

void LibraryGrid::reachedEnd()
{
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
    return outcome != Outcome::Ignored;
}

void LibraryGrid::activate(int index)
{
    if (const ItemPtr item = m_titles->at(index))
        open(item);
}
