#include "components/FocusNavigation.h"

#include <QtTest>

using FocusNavigation::Direction;

class FocusNavigationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nearest_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<QList<QRectF>>("candidates");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");

        // Three cells in a row with a title bar above.
        const QList<QRectF> home = {QRectF(100, 200, 90, 120), QRectF(220, 200, 90, 120), QRectF(340, 200, 90, 120),
                                    QRectF(20, 5, 20, 20), QRectF(600, 5, 20, 20)};
        // The starting rectangle is itself in the list here, so a candidate must lie beyond it in
        // the key's direction to count.
        QTest::newRow("right to the neighbour") << home[0] << home << int(Direction::Right) << 1;
        QTest::newRow("left from the first falls back to the bar") << home[0] << home << int(Direction::Left) << 3;
        QTest::newRow("nothing in that direction") << home[4] << home << int(Direction::Right) << -1;
        // Neither bar item overlaps the cell's x range of 100 to 190, so the fallback decides, and
        // the one at 20 is closer than the one at 600.
        QTest::newRow("up prefers the nearest above") << home[0] << home << int(Direction::Up) << 3;
        QTest::newRow("down from the far corner falls back to the nearest")
            << QRectF(600, 5, 20, 20) << home << int(Direction::Down) << 2;
        QTest::newRow("down from settings") << home[3] << home << int(Direction::Down) << 0;

        // The item in the key's projection wins over a nearer one off to the side.
        const QList<QRectF> column = {QRectF(0, 100, 50, 20), QRectF(100, 40, 50, 20)};
        // The second candidate starts only 20 below the source against 80 for the first, but lies
        // 50 off to the side. The first shares the source's x range and wins.
        QTest::newRow("projection beats distance") << QRectF(0, 0, 50, 20) << column << int(Direction::Down) << 0;
        QTest::newRow("outside projection as fallback")
            << QRectF(0, 0, 50, 20) << QList<QRectF>{QRectF(100, 40, 50, 20)} << int(Direction::Down) << 0;
        // A null rectangle is passed over but keeps its place, so the result is 1 and not 0. The
        // target test relies on this.
        QTest::newRow("null rects are skipped")
            << QRectF(0, 0, 50, 20) << QList<QRectF>{QRectF(), QRectF(0, 50, 50, 20)} << int(Direction::Down) << 1;
    }
    void nearest()
    {
        QFETCH(QRectF, from);
        QFETCH(QList<QRectF>, candidates);
        QFETCH(int, direction);
        QFETCH(int, expected);
        QCOMPARE(FocusNavigation::nearest(from, candidates, Direction(direction)), expected);
    }

    // Zones: the content keeps the focus; the title bar is reached by Up from the top row.
    void target_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<bool>("fromTitleBar");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("titleBarReachable");
        QTest::addColumn<int>("expected");

        // 0 back button, 1 close button (title bar); 2, 3 a row of cells; 4 a cell below 3.
        const QRectF cellA(100, 200, 90, 60), cellB(220, 200, 90, 60), cellC(220, 300, 90, 60);
        QTest::newRow("right past the row's end stays") << cellB << false << int(Direction::Right) << true << -1;
        QTest::newRow("left from the first cell stays") << cellA << false << int(Direction::Left) << true << -1;
        QTest::newRow("up from the top row to the bar") << cellA << false << int(Direction::Up) << true << 0;
        QTest::newRow("up under a window button goes to the bar's own control")
            << QRectF(580, 200, 60, 60) << false << int(Direction::Up) << true << 0;
        QTest::newRow("up from a lower row stays in the content") << cellC << false << int(Direction::Up) << true << 3;
        QTest::newRow("a player's top row keeps the focus") << cellA << false << int(Direction::Up) << false << -1;
        QTest::newRow("down from the bar to the content") << QRectF(20, 5, 20, 20) << true << int(Direction::Down) << true << 2;
        // The window buttons are the pointer's: arrows along the bar stop short of them, and
        // from one reached otherwise (Tab) they go back to the bar's own controls.
        QTest::newRow("right along the bar stops before the window buttons")
            << QRectF(20, 5, 20, 20) << true << int(Direction::Right) << true << -1;
        QTest::newRow("left from a window button to the bar's own control")
            << QRectF(600, 5, 20, 20) << true << int(Direction::Left) << true << 0;
        QTest::newRow("up from the bar goes nowhere") << QRectF(20, 5, 20, 20) << true << int(Direction::Up) << true << -1;
    }
    void target()
    {
        QFETCH(QRectF, from);
        QFETCH(bool, fromTitleBar);
        QFETCH(int, direction);
        QFETCH(bool, titleBarReachable);
        QFETCH(int, expected);
        const QList<FocusNavigation::Candidate> candidates = {
            {QRectF(20, 5, 20, 20), true}, {QRectF(600, 5, 20, 20), true, true}, {QRectF(100, 200, 90, 60), false},
            {QRectF(220, 200, 90, 60), false}, {QRectF(220, 300, 90, 60), false}};
        QList<FocusNavigation::Candidate> others = candidates;
        for (FocusNavigation::Candidate &c : others) {
            if (c.rect == from)
                c.rect = QRectF(); // the focused item is not its own candidate
        }
        QCOMPARE(FocusNavigation::target(from, fromTitleBar, others, Direction(direction), titleBarReachable), expected);
    }
};

// Rectangle arithmetic needs no display, so a core application is enough.
QTEST_GUILESS_MAIN(FocusNavigationTest)
#include "FocusNavigationTest.moc"
