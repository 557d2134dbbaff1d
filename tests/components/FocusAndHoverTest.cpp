// Only one thing on a screen looks focused: the pointer's hover is drawn apart from the
// focus, and it does not linger under a dialog or after the pointer left.
#include "AppHarness.h"

#include "atv/ChannelListStore.h"
#include "global/Global.h"

#include <QtTest>

namespace {

const QColor kFocus("#2196F3");
const QColor kCell("#1A476F");
const QColor kPage("#133656");

bool close(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 12;
}

} // namespace

class FocusAndHoverTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;

    static QPoint centre(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }
    // The colour drawn at a point of an item, once the frame settled.
    QColor colourAt(QQuickItem *item, QPointF point)
    {
        QTest::qWait(150);
        return m_app->view()->grabWindow().pixelColor(item->mapToScene(point).toPoint());
    }
    void pointTo(QPoint p)
    {
        QTest::mouseMove(m_app->view(), p);
        QTest::qWait(50);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

    void hoverLooksUnlikeFocus()
    {
        QQuickItem *tv = m_app->find("tvCell");
        QQuickItem *movies = m_app->find("moviesCell");
        QCOMPARE(m_app->focusItem(), tv);
        pointTo(centre(movies));
        QTRY_VERIFY(close(colourAt(tv, {12, 12}), kFocus));
        const QColor hovered = colourAt(movies, {12, 12});
        QVERIFY2(!close(hovered, kFocus) && !close(hovered, kCell), qPrintable(hovered.name()));
        QVERIFY(close(colourAt(m_app->find("musicCell"), {12, 12}), kCell));
    }

    void hoverDoesNotLinger()
    {
        ChannelListStore::saveSources(Global::pref, {{"Alpha", "http://127.0.0.1:9/a", "url"},
                                                     {"Beta", "http://127.0.0.1:9/b", "url"}});
        m_app->click(m_app->find("tvCell"));
        QTRY_VERIFY(m_app->find("sourceRow1"));
        QQuickItem *row = m_app->find("sourceRow1");
        pointTo(centre(row));
        QTRY_VERIFY(!close(colourAt(row, {4, row->height() / 2}), kPage));

        // A long press opens the row menu over the row that is still under the pointer.
        QTest::mousePress(m_app->view(), Qt::LeftButton, {}, centre(row));
        QTest::qWait(1000);
        QTest::mouseRelease(m_app->view(), Qt::LeftButton, {}, centre(row));
        QTRY_VERIFY(m_app->find("renameSourceButton"));
        pointTo(QPoint(5, 700));
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(!m_app->find("renameSourceButton"));
        QTRY_VERIFY(close(colourAt(row, {4, row->height() / 2}), kPage));
    }
};

QTEST_MAIN(FocusAndHoverTest)
#include "FocusAndHoverTest.moc"
