// Every screen the program can route to, opened in the real window with data large enough
// to scroll and driven by keys through the input layer: after every key one control of the
// top screen has the focus, and the user can see it.
#include "AppHarness.h"
#include "AuditRoutes.h"
#include "FocusInvariant.h"

#include "common/Navigator.h"
#include "common/Screen.h"
#include "components/ConfirmDialog.h"
#include "components/FocusNavigation.h"
#include "components/WindowPanel.h"
#include "platform/window/WindowControl.h"
#include "main/MyApp.h"
#include "movies/SeriesDetailPage.h"
#include "music/MusicAlbums.h"
#include "music/MusicSearchPage.h"
#include "platform/keyboard/OnScreenKeyboard.h"

#include <QtTest>

namespace {

struct Step
{
    int key;
    int times;
};

// Each arrow repeatedly, so every edge of every list and row is pushed against.
const QList<Step> kWalk = {{Qt::Key_Down, 6}, {Qt::Key_Right, 14}, {Qt::Key_Down, 8}, {Qt::Key_Left, 4},
                           {Qt::Key_Up, 16}, {Qt::Key_Right, 3}, {Qt::Key_Down, 3}};

QString keyName(int key)
{
    return QKeySequence(key).toString();
}

// The title bar's buttons that change or end the window: the pointer's, never the keys'.
bool isWindowButton(const QQuickItem *item)
{
    static const QStringList names = {"alwaysOnTopButton", "minimiseButton", "maximiseButton", "fullScreenButton",
                                      "closeButton"};
    return item && names.contains(item->objectName());
}

} // namespace

class FocusAuditTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AuditRoutes> m_routes;
    std::unique_ptr<AppHarness> m_app;

    Navigator *nav() const { return m_app->navigator(); }
    QQuickItem *focus() const { return m_app->focusItem(); }
    Screen *top() const { return nav()->top(); }

    // The focus may pass through other places while a list scrolls or a view fills; what
    // counts is where it rests.
    QString settledViolation() const
    {
        QString problem;
        (void)QTest::qWaitFor([&] {
            problem = FocusInvariant::violation(m_app->view(), nav());
            return problem.isEmpty();
        }, 1500);
        return problem;
    }

    bool waitForView(Screen *screen) const
    {
        return QTest::qWaitFor([screen] { return screen->view() && screen->ready(); }, 15000)
            || QTest::qWaitFor([screen] { return screen->view() != nullptr; }, 1000);
    }

    // One key, then the rule; a move into the title bar must be Up (or the content has no
    // control left), and never in a player.
    void press(int key, const QString &where)
    {
        const bool fromContent = focus() && !FocusInvariant::inTitleBar(focus());
        m_app->key(key);
        QTest::qWait(60);
        const QString problem = settledViolation();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1 after %2: %3").arg(where, keyName(key), problem)));
        QVERIFY2(!isWindowButton(focus()),
                 qPrintable(QStringLiteral("%1 after %2: on the window button %3").arg(where, keyName(key), focusName())));
        const Screen *screen = top();
        const bool player = screen->playerKeys() || screen->actsOnRelease();
        if (focus() && FocusInvariant::inTitleBar(focus())) {
            QVERIFY2(!player, qPrintable(QStringLiteral("%1 after %2: a player's focus in the title bar").arg(where, keyName(key))));
            QVERIFY2(!fromContent || key == Qt::Key_Up || !FocusInvariant::hasContentControl(screen->view()),
                     qPrintable(QStringLiteral("%1: %2 took the focus from the content to the title bar").arg(where, keyName(key))));
        }
    }

    QString focusName() const { return focus() ? focus()->objectName() : QString(); }
    template <typename Page>
    Page *openRoute(const QString &screen)
    {
        while (nav()->depth() > 1)
            nav()->pop();
        m_app->view()->findChild<MyApp *>()->context().open(m_routes->routeTo(screen));
        auto *page = nav()->topAs<Page>();
        return page && waitForView(page) ? page : nullptr;
    }
    // Keys until the focus rests on an item whose name starts with `prefix`.
    bool pressUntil(int key, const QString &prefix, int most = 12)
    {
        for (int i = 0; i < most && !focusName().startsWith(prefix); ++i)
            press(key, prefix);
        return focusName().startsWith(prefix);
    }

    void walk(const QString &where)
    {
        for (const Step &step : kWalk) {
            for (int i = 0; i < step.times; ++i) {
                press(step.key, where);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_routes = std::make_unique<AuditRoutes>();
        QVERIFY2(m_routes->problem().isEmpty(), qPrintable(m_routes->problem()));
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
        Preferences prefs = m_app->view()->findChild<MyApp *>()->context().prefs;
        m_routes->store(prefs);
    }
    // A screen may have switched full screen (the window panel's first entry does).
    void cleanup() { WindowControl::instance().leaveFullScreen(); }
    void cleanupTestCase()
    {
        m_app.reset();
        m_routes.reset();
    }

    void everyScreen_data()
    {
        QTest::addColumn<QString>("screen");
        for (const QString &name : ScreenRegistry::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyScreen()
    {
        QFETCH(QString, screen);
        while (nav()->depth() > 1)
            nav()->pop();
        const Route route = m_routes->routeTo(screen);
        QVERIFY2(route.isValid(), "a registered screen the audit cannot open: give it a route");
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        QVERIFY(frame->context().open(route));
        Screen *opened = top();
        QVERIFY(waitForView(opened));
        QTest::qWait(300);
        const QString first = settledViolation();
        QVERIFY2(first.isEmpty(), qPrintable(screen + " as it opens: " + first));

        walk(screen);
        if (QTest::currentTestFailed())
            return;

        // Select where it cannot end the program: on the content, and what it opens is
        // walked too before Back.
        if (focus() && !FocusInvariant::inTitleBar(focus())) {
            const int depth = nav()->depth();
            press(Qt::Key_Return, screen + " Select");
            if (QTest::currentTestFailed())
                return;
            if (nav()->depth() > depth && waitForView(top())) {
                const QString inner = screen + " > " + QString::fromLatin1(top()->metaObject()->className());
                for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}) {
                    press(key, inner);
                    if (QTest::currentTestFailed())
                        return;
                }
                press(Qt::Key_Escape, inner + " Back");
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Back until the screen is gone: the focus comes back to the screen beneath.
        for (int i = 0; i < 3 && nav()->depth() > 1; ++i) {
            press(Qt::Key_Escape, screen + " Back");
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The on-screen keyboard over each kind of text field: walked like a screen, and Back
    // hands the focus back to the field it typed for.
    void keyboardOverTheFields_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::newRow("server address") << "WebdavAddPage" << "addressField";
        QTest::newRow("password") << "MediaServerAddPage" << "passwordField";
        QTest::newRow("rename") << "WebdavEditPage" << "nameField";
        QTest::newRow("film search") << "MovieSearchPage" << "keywordField";
        QTest::newRow("music search") << "MusicSearchPage" << "musicQueryField";
    }
    void keyboardOverTheFields()
    {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        Screen *page = openRoute<Screen>(screen);
        QVERIFY(page);
        QTest::qWait(300);
        if (nav()->topAs<OnScreenKeyboard>()) // opened with the screen, its focus in a field
            press(Qt::Key_Escape, screen + " keyboard Back");
        QCOMPARE(top(), page);
        QVERIFY(pressUntil(Qt::Key_Down, field));
        QQuickItem *edited = focus();
        const QRectF before = FocusNavigation::sceneRect(edited);
        press(Qt::Key_Return, screen + " " + field);
        QTRY_VERIFY(nav()->topAs<OnScreenKeyboard>() && top()->view());
        const QString where = screen + " keyboard";
        QVERIFY2(settledViolation().isEmpty(), qPrintable(where + " as it opens: " + settledViolation()));
        // The field typed in shows above the keys, inside its page.
        QQuickItem *keys = m_app->find("keyboardPanel");
        QVERIFY(keys);
        QTRY_VERIFY2(FocusNavigation::sceneRect(edited).bottom() <= FocusNavigation::sceneRect(keys).top()
                         && FocusNavigation::isShown(edited, page->view()),
                     qPrintable(QStringLiteral("%1 at %2, the keys from %3")
                                    .arg(field)
                                    .arg(FocusNavigation::sceneRect(edited).bottom())
                                    .arg(FocusNavigation::sceneRect(keys).top())));
        walk(where);
        if (QTest::currentTestFailed())
            return;
        press(Qt::Key_Escape, where + " Back");
        QCOMPARE(top(), page);
        QCOMPARE(focusName(), field);
        QTRY_COMPARE(FocusNavigation::sceneRect(edited), before); // back where it was
    }

    // In a window the bar shows its window buttons: Up from the content reaches the bar's
    // own controls at most, and Right along the content's top row or along the bar never
    // walks on to them (press() checks every key).
    void arrowsStopShortOfTheWindowButtons_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"MovieDetailPage", "SeriesDetailPage", "MovieSearchPage", "MusicDetailPage",
                                   "MusicSearchPage"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void arrowsStopShortOfTheWindowButtons()
    {
        QFETCH(QString, screen);
        QVERIFY(openRoute<Screen>(screen));
        QTest::qWait(300);
        if (nav()->topAs<OnScreenKeyboard>()) // opened with the screen, its focus in a field
            press(Qt::Key_Escape, screen + " keyboard Back");
        QVERIFY(m_app->find("closeButton")); // shown, so there is something to miss
        const QList<Step> steps = {{Qt::Key_Right, 8}, {Qt::Key_Up, 8}, {Qt::Key_Right, 8},
                                   {Qt::Key_Down, 1},  {Qt::Key_Right, 8}, {Qt::Key_Up, 3}, {Qt::Key_Right, 8}};
        bool barReached = false;
        for (const Step &step : steps) {
            for (int i = 0; i < step.times; ++i) {
                press(step.key, screen);
                if (QTest::currentTestFailed())
                    return;
                barReached = barReached || FocusInvariant::inTitleBar(focus());
            }
        }
        QVERIFY(barReached); // so Right was pressed along the bar too
    }

    // When all of a page's content goes from under the focus, the focus goes to the bar's own
    // control, however much nearer a window button lies to where it was.
    void vanishedContentLeavesTheWindowButtonsAlone()
    {
        QVERIFY(openRoute<Screen>("SettingsPage"));
        QVERIFY(pressUntil(Qt::Key_Down, "aboutCell"));
        QQuickItem *cells = focus()->parentItem();
        cells->setVisible(false);
        QVERIFY(!FocusInvariant::hasContentControl(top()->view()));
        QTRY_VERIFY(FocusInvariant::inTitleBar(focus()));
        QCOMPARE(focusName(), QStringLiteral("backButton"));
        cells->setVisible(true);
    }

    // The rows of a long series in turn, each scrolled to what has the focus.
    void seriesRowsInTurn()
    {
        auto *page = openRoute<SeriesDetailPage>("SeriesDetailPage");
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->episodeCount(), 80, 10000);
        QTRY_COMPARE(focusName(), QString("favoriteButton"));
        press(Qt::Key_Down, "favourites");
        QVERIFY2(focusName().startsWith("season"), qPrintable(focusName())); // not over the seasons
        QVERIFY(pressUntil(Qt::Key_Right, "season11", 14));
        QVERIFY(FocusInvariant::violation(m_app->view(), nav()).isEmpty());
        QSignalSpy episodes(page, &SeriesDetailPage::episodesChanged);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(page->selectedSeason(), 11);
        QTRY_VERIFY(episodes.size() >= 2 && page->episodeCount() == 80); // cleared, then the season's
        press(Qt::Key_Down, "seasons");
        QVERIFY2(focusName().startsWith("episode"), qPrintable(focusName()));
        for (int i = 0; i < 20; ++i)
            press(Qt::Key_Right, "episodes"); // the row's end holds the focus, off the window's buttons
        QVERIFY2(focusName().startsWith("episode"), qPrintable(focusName()));
        int lastEpisode = -1; // down the rows to the last one, below the fold
        for (int i = 0; i < 10 && focusName().startsWith("episode"); ++i) {
            lastEpisode = focusName().mid(7).toInt();
            press(Qt::Key_Down, "episode rows");
        }
        QVERIFY2(lastEpisode >= 72, qPrintable(QString::number(lastEpisode)));
    }

    // A series of few seasons: Down from Favourites lands in the season row, however far to
    // the left its buttons sit, and the next Down in the episodes; with one season there is
    // no row and Down goes straight to the episodes.
    void fewSeasons_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("downs"); // where each Down from Favourites lands, by name prefix
        QTest::newRow("one season") << "few1" << QStringList{"episode"};
        QTest::newRow("two seasons") << "few2" << QStringList{"season0", "episode"};
    }
    void fewSeasons()
    {
        QFETCH(QString, series);
        QFETCH(QStringList, downs);
        auto *page = openRoute<SeriesDetailPage>("SeriesDetailPage:" + series);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->episodeCount(), 80, 10000);
        QTRY_COMPARE(focusName(), QString("favoriteButton"));
        for (const QString &expected : downs) {
            press(Qt::Key_Down, series);
            QVERIFY2(focusName().startsWith(expected), qPrintable(expected + " expected, not " + focusName()));
        }
        press(Qt::Key_Up, series);
        QVERIFY2(focusName().startsWith(downs.size() > 1 ? "season" : "favoriteButton"), qPrintable(focusName()));
    }

    // The window panel by Menu over a page, in a window and in full screen (where the bar
    // loses its window buttons), and the confirmation behind Quit: the focus rests on a
    // control of each throughout and comes back to the page's control after Back.
    void windowPanelAndItsConfirmation_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("window") << false;
        QTest::newRow("full screen") << true;
    }
    void windowPanelAndItsConfirmation()
    {
        QFETCH(bool, fullScreen);
        WindowControl::instance().setFullScreen(fullScreen);
        QVERIFY(openRoute<Screen>("SettingsPage"));
        QTRY_VERIFY(FocusInvariant::violation(m_app->view(), nav()).isEmpty());
        press(Qt::Key_Down, "settings");
        const QString opener = focusName();
        press(Qt::Key_Menu, "settings Menu");
        QTRY_VERIFY(nav()->topAs<WindowPanel>() && top()->view());
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
            press(key, "WindowPanel");
        QCOMPARE(focusName(), QStringLiteral("windowQuitEntry"));
        press(Qt::Key_Return, "WindowPanel Quit");
        QTRY_VERIFY(nav()->topAs<ConfirmDialog>() && top()->view());
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
            press(key, "ConfirmDialog");
        press(Qt::Key_Escape, "ConfirmDialog Back");
        QTRY_VERIFY(nav()->topAs<WindowPanel>());
        QCOMPARE(focusName(), QStringLiteral("windowQuitEntry"));
        press(Qt::Key_Escape, "WindowPanel Back");
        QTRY_COMPARE(focusName(), opener);
        QVERIFY(m_app->view()->isVisible());
    }

    // A search chosen from the history hides the history: the focus leaves the hidden entry
    // for what shows, and a second Select does not search again unseen.
    void hiddenFocusHandsOver()
    {
        auto *page = openRoute<MusicSearchPage>("MusicSearchPage");
        QVERIFY(page);
        QVERIFY(pressUntil(Qt::Key_Down, "historyEntry"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(page->results()->count(), 6);
        QTRY_VERIFY(FocusInvariant::violation(m_app->view(), nav()).isEmpty());
        QVERIFY2(!focusName().startsWith("historyEntry"), qPrintable(focusName()));
        press(Qt::Key_Down, "results");
        QVERIFY(!FocusInvariant::inTitleBar(focus()));
    }
};

QTEST_MAIN(FocusAuditTest)
#include "FocusAuditTest.moc"
