// The video player as the user sees it in a real window: the picture, then the overlay
// opened by Select with the title, the slider and the controls over it, and the subtitles
// that make way for it.
#include "AppHarness.h"
#include "MediaClips.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "files/players/AudioPlayer.h"
#include "files/players/FileVideoPlayer.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

FileVideoPlayer *openPlayer(AppHarness &app, const QString &clip, const QList<JSubtitle> &subtitles = {})
{
    auto item = std::make_shared<Item>();
    item->name = QStringLiteral("Red over blue.ts");
    item->playUrl = clip;
    item->subtitles = subtitles;
    if (!app.navigator()->top()->context().open(Route{QStringLiteral("FileVideoPlayer"), QVariant::fromValue(PlayerArgs{{item}, 0, {}})}))
        return nullptr;
    // The player is built once the engine library has loaded on its worker.
    FileVideoPlayer *player = nullptr;
    QTest::qWaitFor([&] { return (player = app.navigator()->topAs<FileVideoPlayer>()) != nullptr; }, 20000);
    return player;
}

// The window rows holding white subtitle text in the middle of the picture (the test
// picture is only red and blue), top to bottom.
// `clip` playing in the harness's window; null when the window or the player did not start.
FileVideoPlayer *startPlaying(AppHarness &app, const QString &clip, const QList<JSubtitle> &subtitles = {})
{
    if (clip.isEmpty() || !app.start())
        return nullptr;
    auto *player = openPlayer(app, clip, subtitles);
    if (!player || !QTest::qWaitFor([player] { return player->engine()->playing(); }, 20000))
        return nullptr;
    return player;
}

QList<int> whiteRows(const QImage &shot, int fromY, int toY)
{
    QList<int> rows;
    for (int y = qMax(0, fromY); y < qMin(toY, shot.height()); ++y) {
        int white = 0;
        for (int x = shot.width() * 2 / 5; x < shot.width() * 3 / 5; ++x) {
            const QColor c(shot.pixel(x, y));
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++white;
        }
        if (white >= 3)
            rows.append(y);
    }
    return rows;
}

bool insideOverlay(AppHarness &app)
{
    const QQuickItem *overlay = app.find(QStringLiteral("overlay"));
    return overlay && app.focusItem() && overlay->isAncestorOf(app.focusItem());
}

} // namespace

class FilePlayerRenderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureAndOverlay()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        AppHarness app;
        auto *player = startPlaying(app, MediaClips::redOverBlue(30));
        QVERIFY(player);
        QTRY_COMPARE(app.focusItem(), app.find("video"));

        const auto colourAt = [&](double fx, double fy) {
            const QImage shot = app.view()->grabWindow();
            return QColor(shot.pixel(int(shot.width() * fx), int(shot.height() * fy)));
        };
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(0.5, 0.3).red() > 150 && colourAt(0.5, 0.3).blue() < 90, 10000);
        QVERIFY(!app.find("overlay"));

        // Select shows the overlay: the play/pause button takes the focus, the bars darken
        // the picture at the top and bottom, the title is the file's name.
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.find("overlay"));
        QTRY_COMPARE(app.focusItem(), app.find("playPause"));
        const auto *title = app.find("overlayTitle");
        QCOMPARE(title->property("text").toString(), QStringLiteral("Red over blue.ts"));
        const QColor underBottomBar = colourAt(0.5, 0.98);
        QVERIFY2(underBottomBar.blue() < 120 && underBottomBar.blue() > 20, qPrintable(underBottomBar.name()));
        if (const QByteArray dir = qgetenv("TANDREL_E2E_SHOTS"); !dir.isEmpty())
            app.view()->grabWindow().save(QString::fromLocal8Bit(dir) + "/video-overlay.png");

        // Up reaches the slider, where Left and Right seek.
        app.key(Qt::Key_Up);
        QTRY_COMPARE(app.focusItem(), app.find("slider"));
        const int before = player->positionSeconds();
        app.key(Qt::Key_Right); // seeks on the slider, the focus stays
        QTRY_VERIFY(player->seeking());
        QCOMPARE(player->positionSeconds(), before + 15);
        QCOMPARE(app.focusItem(), app.find("slider"));

        // Back hides the overlay and leaves the player running.
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.find("overlay"));
        QVERIFY(app.navigator()->topAs<FileVideoPlayer>());

        // A seek by Left from the bare picture leaves the focus on the slider, ringed.
        app.key(Qt::Key_Left);
        QTRY_VERIFY(app.find("overlay"));
        QTRY_COMPARE(app.focusItem(), app.find("slider"));
        QVERIFY(app.find("sliderFocusRing"));
        // No walk of the arrows takes the focus out of the overlay: not into the title bar
        // above it, not onto the window buttons.
        const QList<int> walk{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up,
                              Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                              Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                              Qt::Key_Right, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up};
        QSet<QQuickItem *> visited;
        for (int key : walk) {
            app.key(key);
            QVERIFY2(insideOverlay(app), qPrintable(app.focusItem() ? app.focusItem()->objectName() : QStringLiteral("nothing")));
            visited.insert(app.focusItem());
        }
        QVERIFY(visited.size() >= 4); // it did move between the controls
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.find("overlay"));
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.navigator()->topAs<FileVideoPlayer>());
    }

    // The audio player keeps the arrows among its own controls as well: no walk of them
    // reaches the title bar's buttons.
    void audioArrowsStayOffTheTitleBar()
    {
        AppHarness app;
        QVERIFY(app.start());
        auto item = std::make_shared<Item>();
        item->name = QStringLiteral("tone.ts");
        item->playUrl = MediaClips::testPattern(30);
        QVERIFY(app.navigator()->top()->context().open(Route{QStringLiteral("AudioPlayer"), QVariant::fromValue(PlayerArgs{{item}, 0, {}})}));
        QTRY_VERIFY(app.navigator()->topAs<AudioPlayer>());
        QTRY_COMPARE(app.focusItem(), app.find("playPause"));
        const QStringList titleBar{"backButton", "alwaysOnTopButton", "minimiseButton", "maximiseButton", "closeButton"};
        QSet<QQuickItem *> visited;
        for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right,
                        Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up}) {
            app.key(key);
            QVERIFY(app.focusItem());
            QVERIFY2(!titleBar.contains(app.focusItem()->objectName()), qPrintable(app.focusItem()->objectName()));
            visited.insert(app.focusItem());
        }
        QVERIFY(visited.contains(app.find("slider")));
        QVERIFY(visited.size() >= 3);
    }

    // While the overlay shows the subtitle stands above its darkened band, and it goes back
    // to its usual place, where the band would cover it, once the overlay is gone.
    void subtitlesRiseAboveTheOverlay()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        const QString clip = MediaClips::redOverBlue(30);
        QVERIFY(!clip.isEmpty());
        QTemporaryDir dir;
        const QString srt = dir.filePath("whole.srt");
        QFile file(srt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n00:00:00,000 --> 00:01:00,000\nHIGH ABOVE\n\n");
        file.close();
        AppHarness app;
        QVERIFY(app.start());
        auto *player = openPlayer(app, clip, {{QStringLiteral("whole.srt"), srt}});
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
        const auto shot = [&] { return app.view()->grabWindow(); };
        const int windowHeight = app.view()->height();
        QTRY_VERIFY_WITH_TIMEOUT(!whiteRows(shot(), 0, windowHeight).isEmpty(), 10000);

        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.find("overlay"));
        const QQuickItem *band = app.find("overlayBand");
        QVERIFY(band);
        const int bandTop = int(band->mapToScene(QPointF(0, 0)).y());
        QVERIFY2(bandTop > windowHeight / 2 && bandTop < windowHeight - 50, qPrintable(QString::number(bandTop)));
        QCOMPARE(player->engine()->subtitleClearance(), player->overlayBand());
        // The overlay's title sits in its top bar: only rows below that count.
        const QQuickItem *title = app.find("overlayTitle");
        const int belowTitle = int(title->mapToScene(QPointF(0, title->height())).y()) + 10;
        QTRY_VERIFY_WITH_TIMEOUT(!whiteRows(shot(), belowTitle, bandTop).isEmpty(), 5000);
        if (const QByteArray shots = qgetenv("TANDREL_E2E_SHOTS"); !shots.isEmpty())
            shot().save(QString::fromLocal8Bit(shots) + "/video-overlay-subtitle.png");

        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.find("overlay"));
        QCOMPARE(player->engine()->subtitleClearance(), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(whiteRows(shot(), belowTitle, bandTop).isEmpty()
                                     && !whiteRows(shot(), bandTop, windowHeight).isEmpty(), 5000);
    }

    // Left alone, the overlay goes by itself: 5 s after the last key the band's pixels are
    // the picture's again (the lower half of this clip is blue).
    void overlayHidesItselfOnScreen()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        AppHarness app;
        auto *player = startPlaying(app, MediaClips::redOverBlue(30));
        QVERIFY(player);
        // From the key on: grabbing the window below can take a while on a busy machine.
        QElapsedTimer idle;
        idle.start();
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.find("overlay"));
        const QQuickItem *band = app.find("overlayBand");
        QVERIFY(band);
        const QPoint inBand = band->mapToScene(QPointF(band->width() * 0.6, band->height() * 0.9)).toPoint();
        const auto blue = [&] { return app.view()->grabWindow().pixelColor(inBand).blue(); };
        QTRY_VERIFY_WITH_TIMEOUT(blue() > 0, 5000);
        const int darkened = blue();
        QTRY_VERIFY_WITH_TIMEOUT(!app.find("overlay"), 9000);
        QVERIFY2(idle.elapsed() >= 4500, qPrintable(QString::number(idle.elapsed())));
        QTRY_VERIFY2_WITH_TIMEOUT(blue() > darkened + 40, qPrintable(QStringLiteral("%1 -> %2").arg(darkened).arg(blue())), 3000);
    }
};

QTEST_MAIN(FilePlayerRenderTest)
#include "FilePlayerRenderTest.moc"
