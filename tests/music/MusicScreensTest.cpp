#include "AppHarness.h"

#include "build_settings.h"
#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "main/MyApp.h"
#include "music/MusicAlbums.h"
#include "music/MusicDetailPage.h"
#include "music/MusicHomePage.h"
#include "music/MusicGrideView.h"
#include "music/MusicSearchPage.h"

#include <QtTest>

// The music showcase in the real window, driven by keys only.
class MusicScreensTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    Navigator *nav() const { return m_app->navigator(); }
    // An empty name stands for no focused item, so a comparison simply fails while the focus is
    // between two screens.
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    // Sends one key and polls for up to three seconds, because the focus may move only after the
    // event loop has run. A timeout gives false, which lets QVERIFY report the calling line.
    bool press(int key, const QString &expected)
    {
        m_app->key(key);
        return QTest::qWaitFor([&] { return focusName() == expected; }, 3000);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

    void records()
    {
        const QList<Music> albums = MusicSamples::albums(24);
        QCOMPARE(albums.size(), 24);
        QCOMPARE(albums.at(0).name, QString("测试专辑1"));
        QCOMPARE(albums.at(23).name, QString("测试专辑24"));
        const QString base = QString::fromUtf8(BuildSettings::sampleCoverBaseUrl);
        // The checked covers fit a cycle of six that starts at 7: index 0 gives 7.jpg, index 5
        // gives 12.jpg, and index 6 is back at 7.jpg.
        for (int i : {0, 6, 12, 18})
            QCOMPARE(albums.at(i).image, base + "7.jpg");
        QCOMPARE(albums.at(5).image, base + "12.jpg");
        // The text is compared byte for byte, so key order and the lack of spaces count too. Both
        // arguments go in with one arg() call, so a percent sign in the first cannot be taken for
        // the second placeholder.
        QCOMPARE(albums.at(0).toJson(), QString(R"({"name":"测试专辑1","image":"%1","auther":"%2","history":null})")
                                            .arg(base + "7.jpg", MusicSamples::placeholderAuthor()).toUtf8());
        QCOMPARE(MusicSamples::tracks().constFirst().toJson(), QString(R"({"name":"1 歌曲1","url":""})").toUtf8());
        QCOMPARE(MusicSamples::tracks().constLast().name, QString("12 歌曲12"));
    }

    void homeAlbumAndSearchByKeys()
    {
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        frame->context().open({"MusicHomePage", {}});
        auto *home = nav()->topAs<MusicHomePage>();
        QVERIFY(home);
        QCOMPARE(home->grid()->albums()->count(), 24);
        QTRY_VERIFY(m_app->find("albumCard23"));
        // Chinese labels whatever the language.
        QCOMPARE(MusicHomePage::tabNames(), QStringList({"最近播放", "专辑", "歌单", "国语", "粤语", "欧美"}));

        // The first tab has the focus; Right and Select choose the second: 24 albums again.
        QTRY_COMPARE(focusName(), QString("tab0"));
        QVERIFY(press(Qt::Key_Right, "tab1"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(home->currentTab(), 1);
        QTRY_VERIFY(m_app->find("albumCard23"));
        QCOMPARE(home->grid()->albums()->count(), 24);

        // Down into the albums, Return: the album's detail with its twelve tracks.
        m_app->key(Qt::Key_Down);
        QTRY_VERIFY(focusName().startsWith("albumCard"));
        const int chosen = focusName().mid(9).toInt();
        m_app->key(Qt::Key_Return);
        QTRY_VERIFY(nav()->topAs<MusicDetailPage>());
        auto *detail = nav()->topAs<MusicDetailPage>();
        QCOMPARE(detail->name(), QString("测试专辑%1").arg(chosen + 1));
        QCOMPARE(detail->trackNames().size(), 12);
        QTRY_COMPARE(focusName(), QString("playAllButton"));
        m_app->key(Qt::Key_Return); // plays nothing, leaves nothing
        QCOMPARE(nav()->top(), detail);
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(nav()->top(), home);

        // The title bar's search: each search adds six albums; Clear brings the lists back.
        QTRY_VERIFY(focusName().startsWith("albumCard"));
        for (int i = 0; i < 6 && focusName() != "musicSearchButton"; ++i)
            m_app->key(Qt::Key_Up);
        QTRY_COMPARE(focusName(), QString("musicSearchButton"));
        m_app->key(Qt::Key_Return);
        // The screen opens with the on-screen keyboard over its field, then Return in the
        // field opens it again; its Done (bottom right) searches.
        QVERIFY(m_app->waitForKeyboardOver("MusicSearchPage"));
        auto *search = qobject_cast<MusicSearchPage *>(nav()->at(nav()->depth() - 2));
        QVERIFY(search);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                m_app->key(Qt::Key_Return);
                QTRY_VERIFY(nav()->top() != search && nav()->top()->view());
            }
            for (int k = 0; k < 6; ++k)
                m_app->key(Qt::Key_Down);
            for (int k = 0; k < 10; ++k)
                m_app->key(Qt::Key_Right);
            m_app->key(Qt::Key_Return);
            QTRY_COMPARE(nav()->top(), search);
            QTRY_COMPARE(focusName(), QString("musicQueryField"));
        }
        QTRY_COMPARE(search->results()->count(), 18);
        QCOMPARE(search->results()->albums().at(12).name, QString("测试专辑1"));
        QVERIFY(press(Qt::Key_Down, "musicSearchButton"));
        QVERIFY(press(Qt::Key_Right, "musicClearButton"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(search->results()->count(), 0);
        m_app->key(Qt::Key_Return); // Clear with nothing to clear changes nothing
        QCOMPARE(search->results()->count(), 0);
        // A listed search is a search like the others.
        m_app->key(Qt::Key_Down);
        QTRY_VERIFY(focusName().startsWith("historyEntry"));
        m_app->key(Qt::Key_Down);
        QTRY_VERIFY(focusName().startsWith("popularEntry"));
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(search->results()->count(), 6);
        QVERIFY(m_app->find("resultCard5"));
    }
};

QTEST_MAIN(MusicScreensTest)
#include "MusicScreensTest.moc"
