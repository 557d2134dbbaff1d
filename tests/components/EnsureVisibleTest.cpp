/*
 * Tests the centring arithmetic on its own and then in a live scene, where focusing a cell has to
 * scroll the Flickable around it. Both use 40 cells of 50 in a viewport of 300, so the twentieth
 * cell must end at the same offset, 950 + 25 - 150 = 825, by either route.
 */
#include "components/EnsureVisible.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class EnsureVisibleTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void targetOffset_data()
    {
        QTest::addColumn<double>("itemStart");
        QTest::addColumn<double>("expected");
        // 40 cells of 50 in a 300 high viewport (content 2000).
        QTest::newRow("middle of the list is centred") << 19 * 50.0 << 19 * 50.0 + 25 - 150;
        // Centring would give 50 + 25 - 150 = -75, which is held at 0.
        QTest::newRow("near the top stays at 0") << 50.0 << 0.0;
        // Centring would give 1950 + 25 - 150 = 1825, past the last valid offset of 1700.
        QTest::newRow("near the end stops at the end") << 39 * 50.0 << 2000.0 - 300;
    }
    void targetOffset()
    {
        QFETCH(double, itemStart);
        QFETCH(double, expected);
        QCOMPARE(EnsureVisible::targetOffset(itemStart, 50, 300, 2000, 0.5), expected);
    }

    void focusingTheTwentiethCellCentresIt()
    {
        QQuickView view;
        // Has to come before setData, which resolves `import Tandrel` through the engine's import
        // paths.
        view.engine()->addImportPath("qrc:/");
        QQmlComponent component(view.engine());
        component.setData(R"(
            import QtQuick
            import Tandrel
            Flickable {
                width: 200; height: 300
                contentHeight: column.height
                Column {
                    id: column
                    Repeater {
                        model: 40
                        EnsureVisible {
                            width: 200; height: 50
                            Rectangle { objectName: "cell" + index; activeFocusOnTab: true; width: 200; height: 50 }
                        }
                    }
                }
            })",
                          QUrl("qrc:/EnsureVisibleTest.qml"));
        auto *flick = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(flick, qPrintable(component.errorString()));
        flick->setParentItem(view.contentItem());
        view.resize(200, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QQuickItem *cell = nullptr;
        // Follows childItems, the visual tree, because the cells sit under the Column and their
        // wrappers there. A std::function is needed for the lambda to call itself.
        std::function<void(QQuickItem *)> search = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("cell19"))
                cell = item;
            for (QQuickItem *child : item->childItems())
                search(child);
        };
        search(flick);
        QVERIFY(cell);
        // Started before the focus change, so a scroll that jumped at once would pass the offset
        // check with almost no time elapsed.
        QElapsedTimer clock;
        clock.start();
        cell->forceActiveFocus();
        QTRY_COMPARE(flick->property("contentY").toDouble(), 19 * 50.0 + 25 - 150);
        QVERIFY(clock.elapsed() >= 90); // animated, not a jump
    }
};

QTEST_MAIN(EnsureVisibleTest)
#include "EnsureVisibleTest.moc"
