/*
 * Runs the app against a local media server fixture and checks key handling at two levels. The
 * table test asks MovieCardKeys::decide directly what a key means for a card at a given index, and
 * the walk presses keys in the live window and reads the outcome from the focused item's object
 * name. Both rest on the same 14 films, laid out as poster rows of six, six and two. Server and
 * app are built anew before each test function and each table row.
 */
#include "AppHarness.h"
#include "MediaServerFixture.h"
#include "RecordedScreen.h"

#include "common/Navigator.h"
#include "main/MyApp.h"
#include "movies/LibraryGrid.h"
#include "movies/MovieCardKeys.h"
#include "movies/MovieHomePage.h"

#include <QtTest>

// The movie home in the real window, driven by keys only: the key modes and the card rules
// on a 14-title grid.
class MovieHomeKeysTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<MediaServerFixture> m_server;
    // Empty while nothing has focus, so it can be polled during a page change.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }

    // Returns null if the top page is not a movie home or its titles don't arrive within ten
    // seconds, so callers must check it. QVERIFY can't be used in here, because it expands to a
    // bare return.
    MovieHomePage *openHome()
    {
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        frame->context().open({"MovieHomePage", QVariant::fromValue(m_server->source())});
        auto *home = m_app->navigator()->topAs<MovieHomePage>();
        if (!home || !QTest::qWaitFor([home] { return home->grid() && home->grid()->titles()->count() == 14; }, 10000))
            return nullptr;
        return home;
    }
    // Presses a key and waits for the focus to settle on `expected`.
    bool press(int key, const QString &expected)
    {
        // The wait tests its condition first and succeeds at once if the focus is already on the
        // expected item. It proves a move only when that name differs from the current one; keys
        // that should do nothing are therefore sent with m_app->key and compared directly.
        m_app->key(key);
        return QTest::qWaitFor([&] { return focusName() == expected; }, 3000);
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<MediaServerFixture>();
        // The count of 14 is repeated in openHome, in cardRules and in the card names of the walk,
        // so change them together.
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(14)},
                                {"lib2", "More", "movies", MediaServerFixture::films(2, "More")}});
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
        RecordedScreen::standIn({"MovieDetailPage", "SeriesDetailPage"});
    }
    void cleanup()
    {
        // The app goes first, while its server still exists. Left to the members' own destruction,
        // the order would be the reverse, since m_server is declared last.
        m_app.reset();
        m_server.reset();
    }

    void cardRules_data()
    {
        // The enums travel as plain ints, which need no metatype registration; cardRules casts
        // them back.
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("outcome");
        using C = MovieCardKeys::Card;
        using O = MovieCardKeys::Outcome;
        using A = InputAction::Value;
        const QString home = "MovieHome";
        // Index 13 is only the second card of its row (13 % 6 = 1), so it is the end of the list
        // that holds the key here, not the row's end.
        QTest::newRow("poster: right on the last") << int(C::Poster) << int(A::Right) << 13 << home << int(O::Held);
        QTest::newRow("poster: right at a row's end") << int(C::Poster) << int(A::Right) << 5 << home << int(O::Held);
        QTest::newRow("poster: right inside a row") << int(C::Poster) << int(A::Right) << 6 << home << int(O::Ignored);
        QTest::newRow("poster: left at a row's start") << int(C::Poster) << int(A::Left) << 12 << home << int(O::Held);
        QTest::newRow("poster: left inside a row") << int(C::Poster) << int(A::Left) << 7 << home << int(O::Ignored);
        QTest::newRow("poster: up from the first row") << int(C::Poster) << int(A::Up) << 5 << home << int(O::TabFocus);
        QTest::newRow("poster: up from the second row") << int(C::Poster) << int(A::Up) << 6 << home << int(O::Ignored);
        // On the home page, Up from the first poster row gives TabFocus; the page name alone makes
        // the difference.
        QTest::newRow("poster: up in the search") << int(C::Poster) << int(A::Up) << 0 << "MovieSearch" << int(O::Ignored);
        QTest::newRow("poster: select") << int(C::Poster) << int(A::Select) << 9 << home << int(O::Activate);
        QTest::newRow("poster: down") << int(C::Poster) << int(A::Down) << 0 << home << int(O::Ignored);
        // Resume cards stand four to a row, so 3 ends the first row and 8 starts the third. Unlike
        // posters, they give TabFocus in the search too.
        QTest::newRow("resume: up from the first row") << int(C::Resume) << int(A::Up) << 3 << "MovieSearch" << int(O::TabFocus);
        QTest::newRow("resume: up from the second row") << int(C::Resume) << int(A::Up) << 4 << home << int(O::Ignored);
        QTest::newRow("resume: right at a row's end") << int(C::Resume) << int(A::Right) << 3 << home << int(O::Held);
        QTest::newRow("resume: left at a row's start") << int(C::Resume) << int(A::Left) << 8 << home << int(O::Held);
    }
    void cardRules()
    {
        QFETCH(int, card);
        QFETCH(int, action);
        QFETCH(int, index);
        QFETCH(QString, page);
        QFETCH(int, outcome);
        QCOMPARE(int(MovieCardKeys::decide(MovieCardKeys::Card(card), Action(action), index, 14, page)), outcome);
    }

    void walkByKeys()
    {
        MovieHomePage *home = openHome();
        QVERIFY(home);
        QTRY_COMPARE(focusName(), QString("tab2"));
        // The cards' pictures come through the image loader at the poster width, with the
        // source's identity.
        const auto pictureRequest = [this]() -> std::optional<TestHttpServer::Request> {
            for (const auto &r : m_server->server().requests()) {
                if (r.path.endsWith("/Images/Primary"))
                    return r;
            }
            return std::nullopt;
        };
        // The lines below dereference the optional unchecked; this one ends the test if no picture
        // request came.
        QTRY_VERIFY(pictureRequest());
        QVERIFY(pictureRequest()->query.endsWith("&maxWidth=600"));
        QCOMPARE(pictureRequest()->header("X-Emby-Token"), QByteArray(MediaServerFixture::token));
        QVERIFY(pictureRequest()->header("X-Emby-Authorization").startsWith("Emby UserId="));
        // Tabs: Right to the next library and back.
        QVERIFY(press(Qt::Key_Right, "tab3"));
        QVERIFY(press(Qt::Key_Left, "tab2"));
        // The other library has only two films, so the walk must wait until all 14 cards are back.
        QTRY_COMPARE(home->grid()->titles()->count(), 14);
        // Up: the search button; Left, Left: switch source and no further.
        QVERIFY(press(Qt::Key_Up, "searchButton"));
        QVERIFY(press(Qt::Key_Left, "switchSourceButton"));
        m_app->key(Qt::Key_Left);
        QCOMPARE(focusName(), QString("switchSourceButton"));
        QVERIFY(press(Qt::Key_Down, "tab2"));
        // Into the grid and along the first row; Right stops at the row's end.
        QVERIFY(press(Qt::Key_Down, "movieCard0"));
        QCOMPARE(home->keyMode(), MovieHomePage::ContentMode);
        for (int i = 1; i <= 5; ++i)
            QVERIFY(press(Qt::Key_Right, QString("movieCard%1").arg(i)));
        m_app->key(Qt::Key_Right);
        QCOMPARE(focusName(), QString("movieCard5"));
        QVERIFY(press(Qt::Key_Down, "movieCard11"));
        // One row below 11 would be 17, past the last index 13, so the focus lands on 13.
        QVERIFY(press(Qt::Key_Down, "movieCard13")); // the short last row's last card
        m_app->key(Qt::Key_Right);
        QCOMPARE(focusName(), QString("movieCard13"));
        QVERIFY(press(Qt::Key_Left, "movieCard12"));
        m_app->key(Qt::Key_Left);
        QCOMPARE(focusName(), QString("movieCard12"));
        QVERIFY(press(Qt::Key_Up, "movieCard6"));
        // Up from the first row: the tabs again.
        QVERIFY(press(Qt::Key_Up, "movieCard0"));
        QVERIFY(press(Qt::Key_Up, "tab2"));
        QCOMPARE(home->keyMode(), MovieHomePage::TabMode);
        // Back from the grid: the tabs; Back again leaves.
        QVERIFY(press(Qt::Key_Down, "movieCard0"));
        QVERIFY(press(Qt::Key_Right, "movieCard1"));
        QVERIFY(press(Qt::Key_Escape, "tab2"));
        m_app->key(Qt::Key_Return);
        m_app->key(Qt::Key_Down);
        // Return and Down were sent without a wait between them, so any card will do here.
        QTRY_VERIFY(focusName().startsWith("movieCard"));
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(dynamic_cast<RecordedScreen *>(m_app->navigator()->top()));
        QCOMPARE(m_app->navigator()->top()->objectName(), QString("MovieDetailPage"));
    }
};

// Supplies main with the Qt application and runs the private slots; the moc include below is
// needed because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(MovieHomeKeysTest)
#include "MovieHomeKeysTest.moc"
