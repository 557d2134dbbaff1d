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
        QTest::newRow("right to the neighbour") << home[0] << home << int(Direction::Right) << 1;
        QTest::newRow("left from the first falls back to the bar") << home[0] << home << int(Direction::Left) << 3;
        QTest::newRow("nothing in that direction") << home[4] << home << int(Direction::Right) << -1;
        QTest::newRow("up prefers the nearest above") << home[0] << home << int(Direction::Up) << 3;
        QTest::newRow("down from the far corner falls back to the nearest")
            << QRectF(600, 5, 20, 20) << home << int(Direction::Down) << 2;
        QTest::newRow("down from settings") << home[3] << home << int(Direction::Down) << 0;

        // The item in the key's projection wins over a nearer one off to the side.
        const QList<QRectF> column = {QRectF(0, 100, 50, 20), QRectF(100, 40, 50, 20)};
        QTest::newRow("projection beats distance") << QRectF(0, 0, 50, 20) << column << int(Direction::Down) << 0;
        QTest::newRow("outside projection as fallback")
            << QRectF(0, 0, 50, 20) << QList<QRectF>{QRectF(100, 40, 50, 20)} << int(Direction::Down) << 0;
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
};

QTEST_GUILESS_MAIN(FocusNavigationTest)
#include "FocusNavigationTest.moc"
