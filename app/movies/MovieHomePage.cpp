/*
 * Builds the movie home's tabs from the server's libraries and owns the grid of the selected one.
 * opened() requests the libraries, tabsReceived() turns the answer into tabs and selectTab() makes
 * the grid. handleAction() treats a key by m_keyMode: between tabs, along the title bar or on to
 * the cards. The grids and this screen meet on the event bus, for the move back to the tabs and
 * for a new sort order; a changed source replaces the whole screen.
 */
#include "movies/MovieHomePage.h"

#include "common/Navigator.h"
#include "common/SourceRoutes.h"
#include "components/ChoiceDialog.h"
#include "media_server/MediaServerSession.h"
#include "movies/MovieGrideView.h"
#include "movies/MovieGrideView2.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

namespace {

// Makes a tab that isn't one of the server's libraries. The kind becomes the type too, which is
// what selectTab() and MovieGrideView go by to choose the grid and the request.
ItemPtr fixedTab(const QString &kind, const QString &name)
{
    auto tab = std::make_shared<Item>();
    tab->id = kind;
    tab->type = kind;
    tab->name = name;
    return tab;
}

} // namespace

MovieHomePage::MovieHomePage(const ScreenContext &context, NetworkFolder folder, QObject *parent)
    : Screen(context, QStringLiteral("movies/MovieHomePageView.qml"), false, parent), m_folder(std::move(folder))
{
}

MovieHomePage::~MovieHomePage() = default;

QStringList MovieHomePage::tabNames() const
{
    QStringList names;
    for (const ItemPtr &tab : m_tabs)
        names.append(tab->displayName());
    return names;
}

void MovieHomePage::opened()
{
    _initAll();
}

void MovieHomePage::closing()
{
    // The overlay may still be up when the screen closes before the libraries answer.
    m_overlay.release();
    m_sourceChange.cancel();
    m_tabFocus.cancel();
}

void MovieHomePage::_initAll()
{
    m_sortCode = context().prefs.getText(PrefKeys::cachedMediaMovieSort).value_or(QStringLiteral("1"));
    m_session = MediaServerSession::of(context(), m_folder, this);
    m_overlay.show();
    m_session->libraries(this, [this](const ServerAnswer<ItemList> &answer) { tabsReceived(answer); });
    m_sourceChange = context().bus().subscribe<MovieLineChangeEvent>(
        [this](const MovieLineChangeEvent &event) { followSource(event.folder); });
    m_tabFocus = context().bus().subscribe<MovieHomeTabFocusEvent>(
        [this](const MovieHomeTabFocusEvent &) { setKeyMode(TabMode); });
    setReady(true); // the title bar and its buttons work while the tabs load
}

void MovieHomePage::tabsReceived(const ServerAnswer<ItemList> &answer)
{
    m_overlay.release();
    if (answer.failed) {
        // Signed out by the server: sign in again, then this home opens anew with the new sign-in.
        if (!m_session->offerSignIn(this, answer.signedOut,
                                    [this](const NetworkFolder &signedIn) { followSource(signedIn); }))
            context().toast(answer.failure);
        m_loaded = true; // no tabs; the title bar's buttons still work
        emit tabsChanged();
        return;
    }
    const ItemList &libraries = answer.value;
    // No libraries means no tabs at all, not even the two fixed ones, and then no grid is made.
    if (!libraries.isEmpty()) {
        m_tabs.append(fixedTab(QStringLiteral("favorite"), tr("Favorites")));
        m_tabs.append(fixedTab(QStringLiteral("resume"), tr("Resume")));
        for (const ItemPtr &library : libraries) {
            if (library->type == QLatin1String("movies") || library->type == QLatin1String("tvshows"))
                m_tabs.append(library);
        }
    }
    m_loaded = true;
    emit tabsChanged();
    // The first library; a server without one opens on continue watching.
    if (!m_tabs.isEmpty())
        selectTab(std::min(2, int(m_tabs.size()) - 1));
}

void MovieHomePage::selectTab(int index)
{
    // m_currentTab starts at 2, so the first library counts as current before it has a grid;
    // testing m_grid too lets that first selection through. Indexes off either end are ignored, so
    // Left on the first tab and Right on the last change nothing.
    if (index < 0 || index >= m_tabs.size() || (index == m_currentTab && m_grid))
        return;
    m_currentTab = index;
    // A tab's grid lives as long as its page: coming back starts it again from page 1.
    if (m_grid)
        m_grid->deleteLater();
    const ItemPtr tab = m_tabs.at(index);
    if (tab->type == QLatin1String("resume"))
        m_grid = new MovieGrideView2(context(), tab, m_session, this);
    else
        m_grid = new MovieGrideView(context(), tab, m_session, this);
    // m_grid already points to the new grid here, and start() comes after, so the view can take it
    // up before its first signals.
    emit currentTabChanged();
    m_grid->start();
}

void MovieHomePage::setKeyMode(KeyMode mode)
{
    if (m_keyMode == mode)
        return;
    m_keyMode = mode;
    emit keyModeChanged();
}

void MovieHomePage::focusButton(int button)
{
    // Emits even when the mode stays ButtonMode, because currentButton is announced by the same
    // signal; setKeyMode() would return early and the view would miss the move.
    m_currentButton = button;
    m_keyMode = ButtonMode;
    emit keyModeChanged();
}

void MovieHomePage::focusEntered(KeyMode mode)
{
    setKeyMode(mode);
}

bool MovieHomePage::handleAction(Action action)
{
    if (action == Action::Back) {
        if (m_keyMode == ContentMode) {
            // The mode changes first, so this screen's own handler for the event finds nothing to
            // do; the grid answers it by scrolling to its top.
            setKeyMode(TabMode);
            context().bus().publish(MovieHomeTabFocusEvent{});
            return true;
        }
        m_leaving = true;
        close();
        return true;
    }
    return _onKeyPressed(action);
}

bool MovieHomePage::_onKeyPressed(Action action)
{
    switch (m_keyMode) {
    case TabMode:
        switch (action) {
        case Action::Left:
            selectTab(m_currentTab - 1);
            return true;
        case Action::Right:
            selectTab(m_currentTab + 1);
            return true;
        case Action::Up:
            focusButton(SearchButton);
            return true;
        // Taken even when the grid is empty; the mode then stays with the tabs.
        case Action::Down:
            // Into the grid at its current card (the view moves the focus), when it has one.
            if (m_grid && m_grid->titles()->count() > 0)
                setKeyMode(ContentMode);
            return true;
        default:
            return false;
        }
    case ButtonMode:
        switch (action) {
        case Action::Left:
            // The buttons run from 0 to 2 and the ends don't wrap: Left on 0 and Right on 2 are
            // taken but change nothing.
            if (m_currentButton > SwitchSourceButton)
                focusButton(m_currentButton - 1);
            return true;
        case Action::Right:
            if (m_currentButton < SortButton)
                focusButton(m_currentButton + 1);
            return true;
        case Action::Down:
            setKeyMode(TabMode);
            return true;
        case Action::Select:
            runButton(m_currentButton);
            return true;
        default:
            return false;
        }
    case ContentMode:
        // Left to the cards, whose keys the grid judges in cardKey().
        return false;
    }
    return false;
}

void MovieHomePage::runButton(int button)
{
    switch (button) {
    case SwitchSourceButton:
        context().open(SourceRoutes::settings(MediaSection::Movies, QStringLiteral("player")));
        break;
    case SearchButton:
        context().open({QStringLiteral("MovieSearchPage"), QVariant::fromValue(m_folder)});
        break;
    case SortButton:
        _showSortMenu();
        break;
    default:
        break;
    }
}

void MovieHomePage::_showSortMenu()
{
    if (!navigator())
        return;
    const QList<ChoiceDialog::Choice> entries{
        {QStringLiteral("1"), tr("Sort By Name"), QStringLiteral("sortByName")},
        {QStringLiteral("2"), tr("Sort By Latest Add Date"), QStringLiteral("sortByAdded")},
        {QStringLiteral("3"), tr("Sort By Latest Release Date"), QStringLiteral("sortByReleased")},
    };
    navigator()->push(new ChoiceDialog(context(), entries, m_sortCode), [this](const QVariant &result) {
        const QString chosen = ChoiceDialog::choiceOf(result);
        // An empty choice leaves the order, the preference and the grid as they were.
        if (chosen.isEmpty())
            return;
        m_sortCode = chosen;
        emit sortCodeChanged();
        // Stored here, not only by a library grid: the Resume tab's grid takes no sort, and
        // the library tabs made later read the stored one.
        Preferences prefs = context().prefs;
        prefs.setText(PrefKeys::cachedMediaMovieSort, chosen);
        // A library grid that already has this order ignores the event; one with another order
        // reloads.
        context().bus().publish(MediaMovieSortEvent{chosen});
    });
}

void MovieHomePage::followSource(const NetworkFolder &folder)
{
    // A sign-in may finish after this screen has closed, so isOpen() is checked before replacing
    // it; an invalid route leaves the screen as it is.
    const Route route = SourceRoutes::sectionRoot(folder, MediaSection::Movies);
    if (route.isValid() && isOpen())
        context().replace(route, this);
}
