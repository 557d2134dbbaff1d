/*
 * Drives the movie home page, its grids and the search page through a Navigator against a test
 * HTTP server, and checks what they show, request and store. init builds a new store, server,
 * navigator and screen registry before each test row, and cleanup takes them down in an order that
 * follows their dependencies. A typical test opens the home, waits until the grid is idle, acts,
 * and then compares titles, collected toasts or the query of the newest item request. Screens the
 * pages lead to are replaced by recording ones, so a test reads the arguments they were opened
 * with. Answers arrive through the event loop, so a wait has to come before a comparison that
 * depends on one.
 */
#include "MediaServerFixture.h"
#include "RecordedScreen.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "components/ChoiceDialog.h"
#include "media_server/PlaybackReports.h"
#include "media_server/ServerDialect.h"
#include "movies/LibraryGrid.h"
#include "movies/MovieGrideView.h"
#include "movies/MovieGrideView2.h"
#include "movies/MovieHomePage.h"
#include "movies/MovieScreens.h"
#include "movies/MovieSearchPage.h"
#include "platform/store/PreferenceStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include <QUrlQuery>
#include <QtTest>

namespace {

// Screen names that init gives to RecordedScreen. A test that opens one checks the name and the
// arguments, without building the real screen.
const QStringList kStandIns = {"MovieDetailPage", "SeriesDetailPage", "ServerVideoPlayer", "MoviesSettingPage",
                               "LocalFilesPage", "NetworkFilesPage"};

QString queryValue(const TestHttpServer::Request &request, const QString &key)
{
    // Full decoding turns an escaped comma back into a plain one, so sort lists compare as
    // written. A missing key gives an empty string.
    return QUrlQuery(request.query).queryItemValue(key, QUrl::FullyDecoded);
}

// Keeps the model's order, so constFirst and constLast in the tests are the first and last card of
// the grid.
QStringList names(const TitleCardModel *model)
{
    QStringList out;
    for (int i = 0; i < model->count(); ++i)
        out.append(model->at(i)->displayName());
    return out;
}

} // namespace

class MovieHomeTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty between cleanup and init, and also after a test stops the server by resetting it.
    // folder() must not be called then.
    std::unique_ptr<MediaServerFixture> m_server;
    // Owned by the test: created in init, deleted in cleanup.
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    // Built from m_prefs and m_nav, so init makes it anew after both of them.
    ScreenContext m_context;
    // Texts of the toasts shown since init, oldest first.
    QStringList m_toasts;

    NetworkFolder folder() const { return m_server->source(); }
    // Opens the home page and waits for its library list. Gives null if another screen is on top
    // or the list is not done within 5 s, so callers verify the result first. An empty or
    // unreadable list counts as loaded too, so a page returned here may have no tabs.
    MovieHomePage *openHome()
    {
        m_context.open({"MovieHomePage", QVariant::fromValue(folder())});
        auto *home = m_nav->topAs<MovieHomePage>();
        if (!home || !QTest::qWaitFor([home] { return home->loaded(); }, 5000))
            return nullptr;
        return home;
    }
    // Waits until the grid is idle again with at least `count` titles.
    static bool settled(LibraryGrid *grid, int count)
    {
        // The count is a lower bound: 144 old titles also satisfy a wait for 48. Tests that need
        // the exact number compare it afterwards.
        return QTest::qWaitFor([&] { return !grid->loading() && grid->titles()->count() >= count; }, 5000);
    }
    // Requests for title pages, in the order the server recorded them, so constLast is the newest.
    // Matching the end of the path accepts it with or without the /emby prefix and leaves out
    // /Items/Resume.
    QList<TestHttpServer::Request> itemRequests() const
    {
        QList<TestHttpServer::Request> out;
        for (const auto &r : m_server->server().requests()) {
            if (r.path.endsWith("/Items"))
                out.append(r);
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A store in a new directory for each row, so a sort order saved by one test cannot reach
        // the next.
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_server = std::make_unique<MediaServerFixture>();
        QList<MediaServerFixture::Title> shows = MediaServerFixture::films(3, "Show");
        // The films helper supplies the titles; changing the type makes them series, which decides
        // the tab's query and the detail page.
        for (auto &show : shows)
            show.type = "Series";
        // 150 films make three full pages of 48 and a rest of 6; the three shows fit on one page.
        // The music library is there to be left out of the tabs.
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(150)},
                                {"lib2", "Songs", "music", {}},
                                {"lib3", "Shows", "tvshows", shows}});
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        // A screen below the home, so that closing or replacing the home leaves something to
        // check.
        m_nav->push(new RecordedScreen(m_context, "Home", {}));
        registerMovieScreens();
        // Comes after registerMovieScreens, so that opening these names gives the recording
        // screens.
        RecordedScreen::standIn(kStandIns);
        // This state is static and would otherwise carry over from the previous row's server.
        ServerDialect::forgetAll();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // The test object lives through all rows. Without this, each init would add one more
        // connection and a single toast would be noted two, three or more times.
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        // The screens go first, while the server and the store they work with still exist.
        delete m_nav;
        ScreenRegistry::unregisterAll();
        m_server.reset();
        // Lets go of the store before the directory holding its file is removed.
        m_prefs = Preferences();
        m_dir.reset();
    }

    void tabsAndFirstLibrary()
    {
        // The two fixed tabs take indexes 0 and 1, and libraries follow from 2 in the server's
        // order. The home starts on the first library, not on a fixed tab.
        MovieHomePage *home = openHome();
        QVERIFY(home);
        QCOMPARE(home->tabNames(), QStringList({"Favorites", "Resume", "Films", "Shows"})); // music left out
        QCOMPARE(home->currentTab(), 2);
        QVERIFY(qobject_cast<MovieGrideView *>(home->grid()));
        // One page holds 48 titles, so the first page of the 150 films is complete at 48.
        QVERIFY(settled(home->grid(), 48));
        QCOMPARE(queryValue(itemRequests().constLast(), "ParentId"), QString("lib1"));

        // The Resume tab uses another grid class than the library tabs; home->grid() has to be
        // read again after each change of tab.
        home->selectTab(1);
        QVERIFY(qobject_cast<MovieGrideView2 *>(home->grid()));
        home->selectTab(3);
        QVERIFY(settled(home->grid(), 3));
        // The kind of library decides the item type asked for: tvshows asks for Series.
        QCOMPARE(queryValue(itemRequests().constLast(), "IncludeItemTypes"), QString("Series"));
    }

    // The library list fails: the toast says what happened, the buttons stay.
    void libraryFailureSaysWhatHappened_data()
    {
        QTest::addColumn<int>("status"); // 0: the server has stopped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        QTest::newRow("server stopped") << 0 << QByteArray()
                                        << "No connection: the server refused it; check the address's port and that the server runs";
        QTest::newRow("500") << 500 << QByteArray("fault") << "The server answered 500: it has a fault of its own; try again later";
        QTest::newRow("404") << 404 << QByteArray() << "The server answered 404: nothing at this address; check the server's address";
        // The status is 200 here, so the failure has to be recognised from the body.
        QTest::newRow("web page") << 200 << QByteArray("<!DOCTYPE html><title>Router</title>")
                                  << "The address gave a web page, not a media server's answer; check the address";
    }
    void libraryFailureSaysWhatHappened()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        // Taken before the server is reset, because folder() reads the address from it.
        const NetworkFolder source = folder();
        if (status == 0) {
            m_server.reset();
        } else {
            // Both path forms get the failing answer, so the outcome does not depend on which one
            // the client uses.
            for (const QString prefix : {"", "/emby"})
                m_server->server().setAnswer(QString("%1/Users/%2/Views").arg(prefix, MediaServerFixture::userId), {status, {}, body});
        }
        // Opened by hand, since openHome would call folder() on a server that may be gone. The
        // wait is longer as well, 10 s instead of 5.
        m_context.open({"MovieHomePage", QVariant::fromValue(source)});
        auto *home = m_nav->topAs<MovieHomePage>();
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->loaded(), 10000);
        QVERIFY(home->tabNames().isEmpty());
        // Comparing the whole list also proves that the failure is told once and not repeated.
        QCOMPARE(m_toasts, QStringList{toast});
        home->runButton(MovieHomePage::SearchButton);
        QVERIFY(m_nav->topAs<MovieSearchPage>());
    }

    void noLibrariesAndFailures()
    {
        // An empty library list is a valid answer.
        m_server->setLibraries({});
        MovieHomePage *home = openHome();
        QVERIFY(home);
        QVERIFY(home->tabNames().isEmpty()); // not even the fixed tabs
        home->close();

        // The Id is a number where the other answers have text, which is enough to make the whole
        // answer unreadable.
        m_server->setRawAnswer(QString("/Users/%1/Views").arg(MediaServerFixture::userId), R"({"Items":[{"Id":3}]})");
        home = openHome();
        QVERIFY(home);
        QVERIFY(home->tabNames().isEmpty());
        // value() gives an empty string when no toast was shown, so the comparison fails cleanly
        // instead of indexing out of range.
        QCOMPARE(m_toasts.value(m_toasts.size() - 1), QString("The server's answer could not be read"));
        // The buttons still work.
        home->runButton(MovieHomePage::SearchButton);
        QVERIFY(m_nav->topAs<MovieSearchPage>());
    }

    // Each row starts in TabMode on tab 2 with button 1 current. There are four tabs, 0 to 3, and
    // the buttons run from 0 to 2; neither row wraps round at its ends.
    void keyModes_data()
    {
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("button");
        using A = InputAction::Value;
        using H = MovieHomePage;
        // Tab 2 goes to 3 and stays there.
        QTest::newRow("right, right past the last") << QList<int>{A::Right, A::Right} << int(H::TabMode) << 3 << 1;
        // Tab 2 goes to 1, then 0, and the third Left changes nothing.
        QTest::newRow("left to the first and past it") << QList<int>{A::Left, A::Left, A::Left} << int(H::TabMode) << 0 << 1;
        QTest::newRow("up: the search button") << QList<int>{A::Up} << int(H::ButtonMode) << 2 << 1;
        // Up enters the buttons at 1; Left goes to 0 and stays. The tab remains 2 throughout.
        QTest::newRow("buttons left, left, left") << QList<int>{A::Up, A::Left, A::Left, A::Left} << int(H::ButtonMode) << 2 << 0;
        QTest::newRow("buttons right past the last") << QList<int>{A::Up, A::Right, A::Right} << int(H::ButtonMode) << 2 << 2;
        QTest::newRow("buttons down: tabs again") << QList<int>{A::Up, A::Down} << int(H::TabMode) << 2 << 1;
        QTest::newRow("down into the grid") << QList<int>{A::Down} << int(H::ContentMode) << 2 << 1;
        // Once the grid has the focus, the home leaves its tab, button and mode alone for Left and
        // Up. Back is the way out, as the next row shows.
        QTest::newRow("grid ignores the arrows") << QList<int>{A::Down, A::Left, A::Up} << int(H::ContentMode) << 2 << 1;
        QTest::newRow("back from the grid") << QList<int>{A::Down, A::Back} << int(H::TabMode) << 2 << 1;
    }
    void keyModes()
    {
        QFETCH(QList<int>, actions);
        QFETCH(int, mode);
        QFETCH(int, tab);
        QFETCH(int, button);
        MovieHomePage *home = openHome();
        QVERIFY(home);
        // The first page is in before any key is sent, so a late answer cannot disturb the result.
        QVERIFY(settled(home->grid(), 48));
        for (int action : actions)
            home->handleAction(Action(action));
        QCOMPARE(int(home->keyMode()), mode);
        QCOMPARE(home->currentTab(), tab);
        QCOMPARE(home->currentButton(), button);
        // None of the sequences may leave the home, not even the one with Back, which only goes
        // from the grid to the tabs.
        QCOMPARE(m_nav->top(), home);
    }

    // The counterpart of the Back row in keyModes: with the tabs focused, Back closes the page.
    // The navigator shows the screen below at once, without a wait.
    void backLeavesOutsideTheGrid()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        QVERIFY(home->handleAction(Action::Back));
        QVERIFY(home->leaving());
        QCOMPARE(m_nav->top()->objectName(), QString("Home"));
    }

    void buttonsOpenTheirScreens()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        // Up lands on button 1, Left moves to button 0, and Select opens the settings.
        home->handleAction(Action::Up);
        home->handleAction(Action::Left);
        home->handleAction(Action::Select);
        auto *settings = dynamic_cast<RecordedScreen *>(m_nav->top());
        QVERIFY(settings);
        QCOMPARE(settings->objectName(), QString("MoviesSettingPage"));
        QCOMPARE(settings->args.value<OriginArgs>().origin, QString("player"));
    }

    void sortMenuReloadsEveryPosterGrid()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        LibraryGrid *grid = home->grid();
        QVERIFY(settled(grid, 48));
        // Scrolled to page 3.
        grid->reachedEnd();
        // Each page adds 48 titles: 48, 96, 144. Waiting between scrolls lets one page finish
        // before the next is asked for.
        QVERIFY(settled(grid, 96));
        grid->reachedEnd();
        QVERIFY(settled(grid, 144));
        QCOMPARE(grid->page(), 3);

        home->runButton(MovieHomePage::SortButton);
        auto *menu = m_nav->topAs<ChoiceDialog>();
        QVERIFY(menu);
        // Nothing has been chosen yet, so the first row carries the mark.
        QCOMPARE(menu->marked(), 0);
        // Rows count from 0 and the stored codes from 1, so row 1 gives code "2".
        menu->choose(1); // latest added first
        QCOMPARE(home->sortCode(), QString("2"));
        // The page number is awaited first, because the 144 old titles would already satisfy
        // settled(grid, 48).
        QTRY_COMPARE(grid->page(), 1);
        QVERIFY(settled(grid, 48));
        // Exactly 48: the new first page replaces the old titles instead of following them.
        QCOMPARE(grid->titles()->count(), 48);
        QCOMPARE(names(grid->titles()).constFirst(), QString("Film 0150"));
        QCOMPARE(m_prefs.getText(PrefKeys::cachedMediaMovieSort), std::optional<QString>("2"));
        // Scrolling on must continue in the new order, from the 48 titles now shown and not from
        // the earlier 144.
        grid->reachedEnd();
        QVERIFY(settled(grid, 96));
        const auto last = itemRequests().constLast();
        QCOMPARE(queryValue(last, "StartIndex"), QString("48"));
        QCOMPARE(queryValue(last, "SortBy"), QString("DateCreated,SortName"));
        QCOMPARE(queryValue(last, "SortOrder"), QString("Descending"));

        home->runButton(MovieHomePage::SortButton);
        // A reopened menu marks the row of the order in use.
        QCOMPARE(m_nav->topAs<ChoiceDialog>()->marked(), 1);
        m_nav->topAs<ChoiceDialog>()->close(); // dismissed: nothing changes
        QCOMPARE(home->sortCode(), QString("2"));
    }

    // Chosen while the Resume tab shows, the order is kept and the library tabs use it.
    void sortChosenOnTheResumeTab()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        home->selectTab(1);
        // The Resume list is empty here, so this waits just for the grid to be idle.
        QVERIFY(settled(home->grid(), 0));
        home->runButton(MovieHomePage::SortButton);
        auto *menu = m_nav->topAs<ChoiceDialog>();
        QVERIFY(menu);
        menu->choose(2); // latest release first
        // Row 2 is stored as code "3" straight away, though the tab showing is not a library.
        QCOMPARE(m_prefs.getText(PrefKeys::cachedMediaMovieSort), std::optional<QString>("3"));
        home->selectTab(2);
        // The request goes out after the tab changes, so the newest one is polled until it carries
        // the chosen order.
        QTRY_COMPARE(queryValue(itemRequests().constLast(), "SortBy"), QString("ProductionYear,PremiereDate,SortName"));
        QVERIFY(settled(home->grid(), 48));
        home->runButton(MovieHomePage::SortButton);
        QCOMPARE(m_nav->topAs<ChoiceDialog>()->marked(), 2);
    }

    // A page that fails says so; what the grid shows stays and the page can be asked again.
    void failingPage()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        LibraryGrid *grid = home->grid();
        QVERIFY(settled(grid, 48));
        // The form of the path this client uses with the test server. An answer set for it stays
        // until another replaces it.
        const QString items = QString("/emby/Users/%1/Items").arg(MediaServerFixture::userId);
        m_server->server().setAnswer(items, {500, {}, "fault"});
        // The first page is already shown, so the failure hits page 2.
        grid->reachedEnd();
        QTRY_VERIFY(!grid->loading());
        QCOMPARE(m_toasts.value(m_toasts.size() - 1), QString("The server answered 500: it has a fault of its own; try again later"));
        QCOMPARE(grid->titles()->count(), 48);
        // The page asked for again brings one title, so 48 kept and 1 new make 49.
        m_server->server().setAnswer(items, {200, {}, R"({"Items":[{"Id":"late","Name":"Late","Type":"Movie"}]})"});
        grid->reachedEnd();
        QVERIFY(settled(grid, 49));
        QCOMPARE(names(grid->titles()).constLast(), QString("Late"));
    }

    // A failing search shows no results and keeps the page usable; the next search works.
    void failingSearch()
    {
        m_context.open({"MovieSearchPage", QVariant::fromValue(folder())});
        auto *page = m_nav->topAs<MovieSearchPage>();
        QVERIFY(page);
        const QString items = QString("/emby/Users/%1/Items").arg(MediaServerFixture::userId);
        m_server->server().setAnswer(items, {401, {}, {}});
        page->setProperty("keyword", "Film 0001");
        page->search();
        // searched becomes true after a failure as well, so it marks the end of a search and not
        // its success.
        QTRY_VERIFY(page->searched());
        QCOMPARE(page->results()->count(), 0);
        m_server->server().setAnswer(items, {200, {}, R"({"Items":[{"Id":"f1","Name":"Film 0001","Type":"Movie"}]})"});
        page->search();
        QTRY_COMPARE(page->results()->count(), 1);
    }

    // A page still on its way when the order changes belongs to the old order: dropped.
    void pageOfTheOldOrderDropped()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        LibraryGrid *grid = home->grid();
        QVERIFY(settled(grid, 48));
        // Set after page 1 has arrived, so that page 2 is still on its way when the order changes.
        m_server->setDelayMs(300);
        grid->reachedEnd();
        QVERIFY(grid->loading());
        // Published on the bus directly, without the menu, so the change comes while loading is
        // still true.
        EventBus::instance().publish(MediaMovieSortEvent{"3"});
        QVERIFY(settled(grid, 48));
        // Longer than the 300 ms delay: a page of the old order would have arrived by now and
        // shown itself.
        QTest::qWait(500);
        QCOMPARE(grid->titles()->count(), 48);
        const QStringList shown = names(grid->titles());
        // Duplicates would make the set smaller than 48, which a plain count would not reveal.
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 48);
        QCOMPARE(grid->page(), 1);
    }

    void paging_data()
    {
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("favorites");
        QTest::addColumn<QList<int>>("pages"); // titles after each scroll to the end
        QTest::addColumn<int>("requests");
        // A full page leaves open whether more follows, and an empty one does not settle it. Three
        // scrolls therefore make three more requests, at 48, 96 and 144.
        QTest::newRow("exactly 48") << 48 << false << QList<int>{48, 48, 48} << 4;
        // The second page brings 2 titles, fewer than 48, which ends the paging; the other two
        // scrolls ask nothing.
        QTest::newRow("50") << 50 << false << QList<int>{48, 50, 50} << 2;
        QTest::newRow("favourites never page") << 48 << true << QList<int>{48, 48} << 1;
    }
    void paging()
    {
        QFETCH(int, titles);
        QFETCH(bool, favorites);
        QFETCH(QList<int>, pages);
        QFETCH(int, requests);
        // All films are favourites, so the Favorites tab has a full page of 48 and would page on
        // if it could.
        QList<MediaServerFixture::Title> films = MediaServerFixture::films(titles);
        for (auto &film : films)
            film.favorite = true;
        m_server->setLibraries({{"lib1", "Films", "movies", films}});
        MovieHomePage *home = openHome();
        QVERIFY(home);
        if (favorites)
            home->selectTab(0);
        LibraryGrid *grid = home->grid();
        for (int count : pages) {
            QVERIFY(settled(grid, count));
            QCOMPARE(grid->titles()->count(), count);
            // Runs after the last entry too, so there are as many scrolls as entries in pages.
            grid->reachedEnd();
        }
        QVERIFY(settled(grid, pages.constLast()));
        QCOMPARE(itemRequests().size(), requests + (favorites ? 1 : 0)); // the first library's page 1 too
        if (!favorites) {
            QVERIFY(grid->morePages() == (titles == 48)); // an empty page leaves the flag as it was
            // For 4 requests the last starts at 3 * 48 = 144, for 2 requests at 48.
            QCOMPARE(queryValue(itemRequests().constLast(), "StartIndex"), QString::number((requests - 1) * 48));
        } else {
            QVERIFY(itemRequests().constLast().query.contains("Filters=IsFavorite"));
        }
    }

    void continueWatching_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("episodes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("startMs"); // -1: from the beginning
        QTest::addColumn<int>("playlist");
        QTest::addColumn<int>("index");
        // A tick is 100 ns, so 10,000 make a millisecond: 15000001 ticks are 1500.0001 ms and
        // round up to 1501.
        QTest::newRow("movie, rounded up") << QByteArray(R"({"Id":"m1","Name":"Film","Type":"Movie","UserData":{"PlaybackPositionTicks":15000001}})")
                                           << QByteArray() << "Film" << qint64(1501) << 1 << 0;
        // Without UserData there is no saved position, so the start position stays unset.
        QTest::newRow("movie from the start") << QByteArray(R"({"Id":"m1","Name":"Film","Type":"Movie"})")
                                              << QByteArray() << "Film" << qint64(-1) << 1 << 0;
        // The title joins series, season and episode. 15000000 ticks are exactly 1500 ms, and e2
        // is the second of two episodes, hence index 1.
        QTest::newRow("episode in its season")
            << QByteArray(R"({"Id":"e2","Name":"Second","Type":"Episode","SeriesName":"Show A","SeriesId":"s","SeasonName":"Season 1","SeasonId":"se","UserData":{"PlaybackPositionTicks":15000000}})")
            << QByteArray(R"({"Items":[{"Id":"e1","Name":"First","Type":"Episode"},{"Id":"e2","Name":"Second","Type":"Episode"}]})")
            << "Show A Season 1: Second" << qint64(1500) << 2 << 1;
        // The item is missing from its season's list; the player still opens, with one entry and
        // index 0.
        QTest::newRow("episode not in the season")
            << QByteArray(R"({"Id":"e9","Name":"Lost","Type":"Episode","SeriesName":"Show A","SeriesId":"s","SeasonName":"Season 1","SeasonId":"se"})")
            << QByteArray(R"({"Items":[{"Id":"e1","Name":"First","Type":"Episode"}]})")
            << "Show A Season 1: Lost" << qint64(-1) << 1 << 0;
        // An episode list that cannot be parsed gives an empty playlist, but does not keep the
        // player from opening.
        QTest::newRow("episodes unreadable") << QByteArray(R"({"Id":"e2","Name":"Second","Type":"Episode","SeriesName":"S","SeasonName":"X"})")
                                             << QByteArray("oops") << "S X: Second" << qint64(-1) << 0 << 0;
    }
    void continueWatching()
    {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, episodes);
        QFETCH(QString, title);
        QFETCH(qint64, startMs);
        QFETCH(int, playlist);
        QFETCH(int, index);
        m_server->setResume("{\"Items\":[" + item + "]}");
        // Movie rows have no episode list and leave the server's own answer in place.
        if (!episodes.isEmpty())
            m_server->setEpisodes(episodes);
        MovieHomePage *home = openHome();
        QVERIFY(home);
        home->selectTab(1);
        LibraryGrid *grid = home->grid();
        QVERIFY(settled(grid, 1));
        QVERIFY(grid->cardKey(0, Action::Select));
        // Polled, because an episode's season is fetched before the player opens.
        QTRY_VERIFY(dynamic_cast<RecordedScreen *>(m_nav->top()));
        auto *player = dynamic_cast<RecordedScreen *>(m_nav->top());
        QCOMPARE(player->objectName(), QString("ServerVideoPlayer"));
        const auto args = player->args.value<ServerPlayerArgs>();
        QCOMPARE(args.name, title);
        // -1 stands for an unset position, as in the table.
        QCOMPARE(args.startPositionMs.value_or(-1), startMs);
        QCOMPARE(args.medias.size(), playlist);
        QCOMPARE(args.startIndex, index);
        QCOMPARE(args.media, grid->titles()->at(0));
        QCOMPARE(args.networkFolder, folder());

        // Back from the player: the list is asked for again once the server has taken the
        // stop report, not before.
        const int before = m_server->server().requestCount();
        // args is a copy, so it can still be used after the player has closed.
        player->close();
        QTest::qWait(200);
        QCOMPARE(m_server->server().requestCount(), before);
        // The event carries the id of the item that was played.
        m_context.bus().publish(PlaybackStoppedEvent{*args.media->id});
        QTRY_VERIFY(m_server->server().requestCount() > before);
        QVERIFY(m_server->server().requests().constLast().path.endsWith("/Items/Resume"));
        // The answer holds the same single item; a count of 2 would mean it had been added to the
        // old list.
        QVERIFY(settled(grid, 1));
        QCOMPARE(grid->titles()->count(), 1);
    }

    // A card on a library tab opens the details, whereas a Resume card starts the player. The
    // item's type picks the page, here the one for series.
    void posterCardsOpenDetails()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        home->selectTab(3);
        QVERIFY(settled(home->grid(), 3));
        home->grid()->activate(0);
        auto *detail = dynamic_cast<RecordedScreen *>(m_nav->top());
        QVERIFY(detail);
        QCOMPARE(detail->objectName(), QString("SeriesDetailPage"));
        QCOMPARE(detail->args.value<MediaItemArgs>().mediaItem->name, std::optional<QString>("Show 0001"));
    }

    void sourceChangeReplacesTheHome()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        NetworkFolder local;
        local.name = "Gone";
        // This folder is never created; the local page is expected to open all the same.
        local.path = m_dir->filePath("removed-folder");
        local.protocol = "LocalFolder";
        local.type = "Movie";
        EventBus::instance().publish(MovieLineChangeEvent{local});
        QTRY_VERIFY(dynamic_cast<RecordedScreen *>(m_nav->top()));
        QCOMPARE(m_nav->top()->objectName(), QString("LocalFilesPage"));
        // The bottom screen and the new page. Opened on top of the home, it would make 3.
        QCOMPARE(m_nav->depth(), 2); // in the home's place
    }

    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QStringList>("found");
        // The blanks at both ends are trimmed before the request.
        QTest::newRow("blanks around") << "  Film 0007 " << "Film 0007" << QStringList{"Film 0007"};
        QTest::newRow("Chinese") << "中文" << "中文" << QStringList{"中文 & 1"};
        // Unescaped, the ampersand would end the value in the query.
        QTest::newRow("ampersand") << "& 1" << "& 1" << QStringList{"中文 & 1"};
        // Unescaped, the hash would start the URL's fragment and never reach the server.
        QTest::newRow("hash") << "#2" << "#2" << QStringList{"Film #2+"};
        QTest::newRow("plus") << "2+" << "2+" << QStringList{"Film #2+"};
        QTest::newRow("nothing") << "zzz" << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, typed);
        QFETCH(QString, received);
        QFETCH(QStringList, found);
        QList<MediaServerFixture::Title> films = MediaServerFixture::films(9);
        // A series among the films, so the rows that find it show that search is not limited to
        // movies.
        films.append({"x1", "中文 & 1", "Series", 2020, 10, "t"});
        films.append({"x2", "Film #2+", "Movie", 0, 11, ""});
        m_server->setLibraries({{"lib1", "Films", "movies", films}});
        m_context.open({"MovieSearchPage", QVariant::fromValue(folder())});
        auto *page = m_nav->topAs<MovieSearchPage>();
        QVERIFY(page);
        page->setProperty("keyword", typed);
        page->search();
        QTRY_VERIFY(page->searched());
        const auto request = m_server->server().requests().constLast();
        // As the server's framework reads it ("+" would be a blank).
        QString raw = request.query.section('&', 0, 0).section('=', 1);
        // The keyword is read from the first query parameter. The plus is replaced before
        // decoding, so an escaped one survives and a bare one does not: "2%2B" gives "2+", but
        // "2+" gives "2 ".
        QCOMPARE(QUrl::fromPercentEncoding(raw.replace('+', ' ').toUtf8()), received);
        QCOMPARE(names(page->results()), found);

        // Clearing resets the flag, the results and the keyword together.
        page->clear();
        QVERIFY(!page->searched());
        QCOMPARE(page->results()->count(), 0);
        QCOMPARE(page->property("keyword").toString(), QString());
    }

    void searchCardsAndEmptyKeyword()
    {
        m_context.open({"MovieSearchPage", QVariant::fromValue(folder())});
        auto *page = m_nav->topAs<MovieSearchPage>();
        // Counted beforehand, to show that a keyword of blanks is turned away without a request.
        const int before = m_server->server().requestCount();
        page->setProperty("keyword", "   ");
        page->search();
        QCOMPARE(m_toasts.value(m_toasts.size() - 1), QString("Input Keywords"));
        QCOMPARE(m_server->server().requestCount(), before);

        page->setProperty("keyword", "Film 000");
        page->search();
        // Film 0001 to Film 0009 match; Film 0010 does not contain "Film 000".
        QTRY_COMPARE(page->results()->count(), 9);
        // Every result card counts as the first of its row: Left stays, Up never goes to tabs.
        QVERIFY(page->cardKey(4, Action::Left));
        // False means that the page did not use the key.
        QVERIFY(!page->cardKey(4, Action::Right));
        QVERIFY(!page->cardKey(0, Action::Up));
        QVERIFY(page->cardKey(2, Action::Select));
        auto *detail = dynamic_cast<RecordedScreen *>(m_nav->top());
        QVERIFY(detail);
        QCOMPARE(detail->objectName(), QString("MovieDetailPage"));
        // Card 2 is the third result, counted from 0.
        QCOMPARE(detail->args.value<MediaItemArgs>().mediaItem->name, std::optional<QString>("Film 0003"));
    }
};

// The class is declared in this source with Q_OBJECT, so the .moc file has to be included after
// it.
QTEST_MAIN(MovieHomeTest)
#include "MovieHomeTest.moc"
