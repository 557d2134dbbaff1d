/*
 * Checks the channel menu: where the focus is, which group and channel are selected, how far the
 * columns are scrolled on opening, and when the menu closes. Tests based on open() push a menu
 * with three fixed groups and hand it actions directly, without a window or key events.
 * longNamesAndPagesOnScreen instead starts the application and sends real keys, because overflow,
 * scrolling and active focus exist only in a drawn scene. Row heights and page sizes follow from
 * the window size kept in the shared Scale.
 */
#include "AppHarness.h"
#include "LiveTvFixture.h"

#include "common/RouteArgs.h"
#include "global/Global.h"

#include "atv/Menu.h"
#include "common/ScreenRegistry.h"
#include "main/Scale.h"
#include "tool/EventBus.h"
#include "tool/Events.h"

#include <QtTest>

// Group positions count from 1 here: title 0 opens the settings, and titles 1 to 3 are the groups
// A, B and C.
class MenuTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<LiveTvFixture> f;

    // Three groups: A with 50 channels, B with 2, C with none left.
    Menu *open(int menuIndex, int channelIndex)
    {
        LiveTvFixture::Layout layout;
        QList<QPair<QString, QStringList>> many;
        // Enough channels for a page of 9 to fit in full, as from 3 to 12, and also to be cut off
        // at the end, as from 45 to 49.
        for (int i = 0; i < 50; ++i)
            many.append({QStringLiteral("a%1").arg(i), {"/a.ts"}});
        layout.append(qMakePair(QStringLiteral("A"), many));
        layout.append({"B", {{"b0", {"/b.ts"}}, {"b1", {"/c.ts"}}}});
        // The empty list is written with its full type because qMakePair cannot deduce one from
        // bare braces.
        layout.append(qMakePair(QStringLiteral("C"), QList<QPair<QString, QStringList>>{}));
        const auto groups = f->groups(layout);
        // The lineup is handed over directly, so neither stored lists nor a player are needed.
        auto *menu = new Menu(f->context, ChannelLineup(groups), menuIndex, channelIndex);
        f->navigator.push(menu);
        return menu;
    }
    // Puts the three values into one string, so that a table row can state them together and a
    // failure prints them all. "channel 2 1" means the focus is in the channel column, on b1.
    static QString state(const Menu *m)
    {
        return QStringLiteral("%1 %2 %3").arg(m->focusArea()).arg(m->menuIndex()).arg(m->channelIndex());
    }

private Q_SLOTS:
    // Scale is shared by the whole process and openingRowIsInSight changes it, so the size is set
    // again before every test.
    void init()
    {
        // Pages of 9 rows: a window 720 high holds 10 rows of 72.
        Scale::instance().update(1280, 720);
        f = std::make_unique<LiveTvFixture>();
    }
    void cleanup() { f.reset(); }

    // Each row opens the menu at the two positions and plays its actions in order. Moving to the
    // title of another group loads that group and sets the channel position to 0. Title 0 has no
    // channels of its own, so moving there leaves the channel position alone. Steps and pages stop
    // at both ends and do not wrap, unlike Up and Down in the player.
    void keyTable_data()
    {
        QTest::addColumn<int>("menuIndex");
        QTest::addColumn<int>("channelIndex");
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<QString>("expected"); // focus area, group position, channel position
        using K = QList<int>;
        QTest::newRow("opens on the channel column") << 2 << 1 << K{} << "channel 2 1";
        QTest::newRow("down the channels") << 1 << 0 << K{InputAction::Down, InputAction::Down} << "channel 1 2";
        QTest::newRow("down stops at the last channel") << 2 << 1 << K{InputAction::Down} << "channel 2 1";
        QTest::newRow("up stops at the first channel") << 2 << 0 << K{InputAction::Up} << "channel 2 0";
        QTest::newRow("left to the titles keeps the positions") << 2 << 1 << K{InputAction::Left} << "menu 2 1";
        QTest::newRow("down a title loads its channels") << 1 << 5 << K{InputAction::Left, InputAction::Down} << "menu 2 0";
        QTest::newRow("down on the last title stays") << 3 << 0 << K{InputAction::Left, InputAction::Down} << "menu 3 0";
        QTest::newRow("up to title 0") << 1 << 3 << K{InputAction::Left, InputAction::Up} << "menu 0 3";
        QTest::newRow("up on title 0 stays") << 1 << 3 << K{InputAction::Left, InputAction::Up, InputAction::Up} << "menu 0 3";
        QTest::newRow("right from title 0 does nothing") << 1 << 3 << K{InputAction::Left, InputAction::Up, InputAction::Right}
                                                        << "menu 0 3";
        QTest::newRow("right into an empty group does nothing") << 2 << 0 << K{InputAction::Left, InputAction::Down, InputAction::Right}
                                                               << "menu 3 0";
        QTest::newRow("right back to the channels") << 2 << 1 << K{InputAction::Left, InputAction::Right} << "channel 2 1";
        QTest::newRow("right while on channels stays") << 2 << 1 << K{InputAction::Right} << "channel 2 1";
        QTest::newRow("page down the channels") << 1 << 3 << K{InputAction::ChannelDown} << "channel 1 12";
        // A full page from 45 would reach 54, so it is cut to 49, the last of the 50 channels.
        QTest::newRow("page down stops at the last channel") << 1 << 45 << K{InputAction::ChannelDown} << "channel 1 49";
        // Two pages of 9 rows: 30 to 21 to 12.
        QTest::newRow("page up the channels") << 1 << 30 << K{InputAction::ChannelUp, InputAction::ChannelUp} << "channel 1 12";
        QTest::newRow("page up stops at the first channel") << 1 << 4 << K{InputAction::ChannelUp} << "channel 1 0";
        // The four titles are fewer than a page, so one page goes straight to the last title. That
        // is another group, which sets the channel position to 0.
        QTest::newRow("page down the titles stops at the last") << 1 << 5 << K{InputAction::Left, InputAction::ChannelDown}
                                                                 << "menu 3 0";
        QTest::newRow("page up the titles to title 0 keeps the channels") << 2 << 1 << K{InputAction::Left, InputAction::ChannelUp}
                                                                            << "menu 0 1";
    }
    void keyTable()
    {
        QFETCH(int, menuIndex);
        QFETCH(int, channelIndex);
        QFETCH(QList<int>, actions);
        QFETCH(QString, expected);
        Menu *menu = open(menuIndex, channelIndex);
        for (int action : actions)
            QVERIFY2(menu->_onKeyPressed(Action(action)), "every action of the table is handled");
        QCOMPARE(state(menu), expected);
        QCOMPARE(menu->isOpen(), true);
    }

    // The return value tells whether the menu used the action. It is true for the table's actions
    // even where they move nothing, and false here, so that Back and FullScreen can be handled
    // elsewhere.
    void otherKeysAreLeftToTheBindings()
    {
        Menu *menu = open(1, 0);
        QVERIFY(!menu->_onKeyPressed(InputAction::Back));
        QVERIFY(!menu->_onKeyPressed(InputAction::FullScreen));
    }

    // The menu does not switch channels itself. It publishes the chosen position and closes, and
    // the player acts on the event.
    void selectOnAChannelTellsThePlayerAndCloses()
    {
        QList<QPair<int, int>> chosen;
        // The callback writes to chosen by reference. Because chosen is declared before sub, it is
        // destroyed after it and stays valid as long as the subscription exists.
        Subscription sub = eventBus().subscribe<ChangChannelEvent>(
            [&](const ChangChannelEvent &e) { chosen.append({e.menuIndex, e.channelIndex}); });
        Menu *menu = open(2, 1); // the playing channel itself: the event goes out anyway
        QVERIFY(menu->_onKeyPressed(InputAction::Select));
        QVERIFY(!menu->isOpen());
        QTRY_COMPARE(chosen, (QList<QPair<int, int>>{{2, 1}}));
    }

    void selectOnTitleZeroOpensSettingsFromTheMenu()
    {
        QVariantMap args;
        // Registers a plain screen under the name of the settings page. Its factory records the
        // origin it is given, so the test needs nothing of the real page.
        ScreenRegistry::registerScreen<OriginArgs>("TvSettingPage", [&](const ScreenContext &c, const OriginArgs &a) {
            args = {{"origin", a.origin}};
            return new Screen(c, "none.qml");
        });
        Menu *menu = open(1, 0);
        menu->_onKeyPressed(InputAction::Left);
        menu->_onKeyPressed(InputAction::Up);
        QVERIFY(menu->_onKeyPressed(InputAction::Select));
        QCOMPARE(args.value("origin").toString(), QStringLiteral("menu"));
        QCOMPARE(f->navigator.depth(), 2); // above the menu
        // The factory refers to the local args, so it must not stay registered after this test
        // returns.
        ScreenRegistry::unregisterAll();
    }

    // An open menu shows the lineup it was built with. Its positions may no longer fit once the
    // lists change, so it closes.
    void closesWhenListsChange()
    {
        Menu *menu = open(1, 0);
        eventBus().publish(ChannelListsChangedEvent{});
        QTRY_VERIFY(!menu->isOpen());
    }

    // The offset is (position - half + 1) rows, but not below 0. Position 3 would give -1 row and
    // is held at 0, position 4 gives 0, and position 5 gives one row, 72. Position 40 gives 36
    // rows, or 2592, which puts the current row, at 2880, four rows below the top.
    void openingOffsets_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("offset");
        // 720 high, rows of 72 px: half = ceil(720 / 72 / 2) = 5.
        QTest::newRow("channel 40") << 40 << (40 - 5 + 1) * 72.0;
        QTest::newRow("within the first screen") << 3 << 0.0;
        QTest::newRow("exactly at half") << 4 << 0.0;
        QTest::newRow("one beyond") << 5 << 72.0;
    }
    void openingOffsets()
    {
        QFETCH(int, position);
        QFETCH(double, offset);
        QCOMPARE(Menu::openingOffset(position, 720, 72), offset);
    }

    // On screen: a group name longer than the old column shows whole, as the column widens
    // to it; names too long for the widest column scroll while focused, and only then.
    // Page Down and Page Up, as the keyboard sends them, move the focused row a page.
    void longNamesAndPagesOnScreen()
    {
        // The real window needs a display. Without one the test is reported as skipped and not as
        // failed.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display");
        AppHarness app;
        QVERIFY(app.start());
        QList<Channel> channels;
        channels.append(Channel{QStringLiteral("Cartoon Classics and Family Films Around the Clock, All Week Long, in HD"), "Kids & Family", {"http://127.0.0.1:9/a"}});
        // Starts at 1 because the channel with the long name is row 0. With 40 rows there is room
        // below for a page down.
        for (int i = 1; i < 40; ++i)
            channels.append(Channel{QStringLiteral("Kids %1").arg(i), "Kids & Family", {"http://127.0.0.1:9/a"}});
        const QString longGroup = QStringLiteral("International News, Weather and Documentaries");
        const QList<ChannelList> groups{{QStringLiteral("Kids & Family"), channels},
                                        {longGroup, {Channel{"World", longGroup, {"http://127.0.0.1:9/b"}}}}};
        // Uses the context of the screen on top, so the menu runs with what the started
        // application provides.
        auto *menu = new Menu(app.navigator()->top()->context(), ChannelLineup(groups), 1, 0);
        app.navigator()->push(menu);
        // The rows appear only after the push, so the test waits for the first one to exist and to
        // hold the focus.
        QTRY_VERIFY(app.find("channelRow0") && app.find("channelRow0")->hasActiveFocus());

        QTRY_VERIFY(app.find("titleName2")); // the group column fills in on a later frame
        QQuickItem *kids = app.find("titleName1");
        QVERIFY(kids);
        QVERIFY(!kids->property("overflows").toBool());
        QVERIFY2(app.find("menuTitles")->width() > Scale::instance().w(80), "the group column widened");
        QQuickItem *longGroupName = app.find("titleName2");
        QVERIFY(longGroupName->property("overflows").toBool());
        QVERIFY(!longGroupName->property("scrolling").toBool()); // not focused

        // The focused long channel name moves through its row.
        QQuickItem *longChannel = app.find("channelName0");
        QVERIFY(longChannel->property("overflows").toBool());
        QTRY_VERIFY(longChannel->property("scrolling").toBool());
        // The text item inside the name scrolls by moving to a negative x. Checking x as well as
        // the property shows that the text really moves.
        QQuickItem *text = longChannel->childItems().first();
        QTRY_VERIFY_WITH_TIMEOUT(text->x() < -Scale::instance().w(20), 5000);
        // If this variable names a folder, a picture of the window is saved there; unset or empty,
        // it changes nothing.
        if (const QByteArray shots = qgetenv("TANDREL_E2E_SHOTS"); !shots.isEmpty())
            app.view()->grabWindow().save(QString::fromLocal8Bit(shots) + "/channel-menu.png");

        // The height of this window is not fixed by the test, so the expected page is worked out
        // from it instead of assuming 9 rows.
        const int page = Menu::pageRows(app.view()->height(), Scale::instance().sp(36));
        QVERIFY(page > 1);
        app.key(Qt::Key_PageDown);
        QTRY_COMPARE(menu->channelIndex(), page);
        const QString pageRow = QStringLiteral("channelRow%1").arg(page);
        QTRY_VERIFY(app.find(pageRow) && app.find(pageRow)->hasActiveFocus());
        QQuickItem *column = app.find("menuChannels");
        QQuickItem *row = app.find(pageRow);
        // Focus alone does not show that the column has scrolled far enough. The row is mapped
        // into the column's coordinates and must lie completely inside, which may take a few
        // frames.
        QTRY_VERIFY([&] {
            const QRectF r = row->mapRectToItem(column, QRectF(0, 0, row->width(), row->height()));
            return r.top() >= 0 && r.bottom() <= column->height();
        }());
        // Once the focus has left, the name stops scrolling and returns to its start, so the row
        // shows the beginning of the name again.
        QTRY_VERIFY(!longChannel->property("scrolling").toBool());
        QCOMPARE(text->x(), 0.0);
        app.key(Qt::Key_PageUp);
        QTRY_COMPARE(menu->channelIndex(), 0);

        // The long group name scrolls once the focus is on it.
        app.key(Qt::Key_Left);
        app.key(Qt::Key_PageDown);
        // From title 1 a page would go past the last of the three titles, so it stops at 2.
        QTRY_COMPARE(menu->menuIndex(), 2);
        QTRY_VERIFY(longGroupName->property("scrolling").toBool());
        QVERIFY(!kids->property("scrolling").toBool());
    }

    // However wide or tall the window, the current channel opens in sight.
    void openingRowIsInSight_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("16:9") << QSize(1280, 720);
        QTest::newRow("wide") << QSize(2560, 720);
        QTest::newRow("tall") << QSize(720, 1280);
    }
    void openingRowIsInSight()
    {
        QFETCH(QSize, window);
        Scale::instance().update(window.width(), window.height());
        // The screen width is kept apart from Scale, so both have to be set to describe the same
        // window.
        Global::screenWidth = window.width();
        Menu *menu = open(1, 40);
        const double rowHeight = Scale::instance().sp(36);
        const double rowTop = 40 * rowHeight;
        // The whole row has to lie between the offset and the offset plus the window height; a row
        // cut off at an edge fails.
        QVERIFY2(menu->channelOffset() <= rowTop && rowTop + rowHeight <= menu->channelOffset() + window.height(),
                 qPrintable(QStringLiteral("offset %1, row at %2").arg(menu->channelOffset()).arg(rowTop)));
        // The current group is the second title from the top, so the title column has no reason to
        // scroll.
        QCOMPARE(menu->titleOffset(), 0.0);
    }
};

QTEST_MAIN(MenuTest)
#include "MenuTest.moc"
