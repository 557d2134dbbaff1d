// The video player as the user sees it in a real window: the picture, then the overlay
// opened by Select with the title, the slider and the controls over it.
#include "AppHarness.h"
#include "MediaClips.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/Screen.h"
#include "common/ScreenRegistry.h"
#include "files/players/FileVideoPlayer.h"

#include <QtTest>

class FilePlayerRenderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureAndOverlay()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        const QString clip = MediaClips::redOverBlue(30);
        QVERIFY(!clip.isEmpty());
        AppHarness app;
        QVERIFY(app.start());
        auto item = std::make_shared<Item>();
        item->name = QStringLiteral("Red over blue.ts");
        item->playUrl = clip;
        QVERIFY(app.navigator()->top()->context().open(Route{QStringLiteral("FileVideoPlayer"), QVariant::fromValue(PlayerArgs{{item}, 0, {}})}));
        auto *player = app.navigator()->topAs<FileVideoPlayer>();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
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

        // Back hides the overlay and leaves the player running; a second Back leaves it.
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.find("overlay"));
        QVERIFY(app.navigator()->topAs<FileVideoPlayer>());
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(!app.navigator()->topAs<FileVideoPlayer>());
    }
};

QTEST_MAIN(FilePlayerRenderTest)
#include "FilePlayerRenderTest.moc"
