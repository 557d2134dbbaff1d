// The video surface on the OpenGL scene graph: real libmpv rendering into a real window
// (Xvfb in CI), checked on the pixels of the grabbed window.
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/media/mpv/MpvVideoItem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWait = 30000;

enum class Colour { Red, Blue, Black, White };

bool looksLike(QColor c, Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    case Colour::Blue:
        return c.blue() > 150 && c.red() < 90 && c.green() < 90;
    case Colour::Black:
        return c.red() < 40 && c.green() < 40 && c.blue() < 40;
    case Colour::White:
        return c.red() > 215 && c.green() > 215 && c.blue() > 215;
    }
    return false;
}

// A plain green square, standing for the menus and name boxes drawn over the video.
class GreenSquare : public QQuickPaintedItem
{
public:
    using QQuickPaintedItem::QQuickPaintedItem;
    void paint(QPainter *painter) override { painter->fillRect(boundingRect(), Qt::green); }
};

// A 640×240 window whose whole area is the video surface.
struct VideoWindow
{
    QQuickWindow window;
    MpvVideoItem *item = new MpvVideoItem(window.contentItem());

    VideoWindow()
    {
        window.resize(640, 240);
        item->setSize(QSizeF(640, 240));
    }

    // Which of the expected colours the grabbed picture has where, as text for failures.
    QString describe(const QList<std::pair<QPoint, Colour>> &expected, bool *matches)
    {
        const QImage shot = window.grabWindow();
        *matches = !shot.isNull();
        QString text;
        for (const auto &[point, colour] : expected) {
            const QColor c = shot.isNull() ? QColor() : QColor(shot.pixel(point));
            *matches = *matches && looksLike(c, colour);
            text += QStringLiteral("(%1,%2)=%3 ").arg(point.x()).arg(point.y()).arg(c.name());
        }
        return text;
    }
};

// The red-over-blue picture, 4:3 in a 8:3 window: upright, with black bars left and right.
const QList<std::pair<QPoint, Colour>> kUprightWithBars{
    {{320, 50}, Colour::Red},    {{320, 190}, Colour::Blue}, {{200, 60}, Colour::Red},
    {{40, 120}, Colour::Black}, {{600, 120}, Colour::Black},
};

// Waits until the grabbed window has the expected colours; on failure, says what it had.
#define WAIT_UNTIL_SHOWN(v, expected)                                                          \
    do {                                                                                       \
        bool matches_ = false;                                                                 \
        QString seen_;                                                                         \
        QTRY_VERIFY2_WITH_TIMEOUT((seen_ = (v).describe(expected, &matches_), matches_),       \
                                  qPrintable(seen_), kWait);                                   \
    } while (false)

MpvMediaEngine::Options surfaceWithoutSound()
{
    return {MpvOutput::Surface, {{"ao", "null"}}};
}
} // namespace

class MediaRenderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsThePictureUprightWithBars();
    void showsThePictureWhenTheSurfaceComesAfterPlaybackStarted();
    void showsThePictureWhenAHiddenSurfaceIsShown();
    void goesBlackWhenTheEngineIsReleased();
    void drawsWithinItsAreaUnderTheItemsAboveIt();
    void dropsTheOldPictureWhileTheNextLoads();

private:
    QString m_clip;
};

void MediaRenderTest::initTestCase()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        QSKIP("no display to render video on");
    m_clip = MediaClips::redOverBlue(20);
    QVERIFY2(!m_clip.isEmpty(), "ffmpeg could not make the test media");
}

void MediaRenderTest::showsThePictureUprightWithBars()
{
    MpvMediaEngine engine(surfaceWithoutSound());
    VideoWindow v;
    v.item->setEngine(&engine);
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));

    engine.open(m_clip);
    QTRY_VERIFY_WITH_TIMEOUT(engine.playing(), kWait);
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);
}

void MediaRenderTest::showsThePictureWhenTheSurfaceComesAfterPlaybackStarted()
{
    MpvMediaEngine engine(surfaceWithoutSound());
    engine.open(m_clip);
    QTRY_VERIFY_WITH_TIMEOUT(engine.playing(), kWait);

    VideoWindow v;
    v.item->setEngine(&engine);
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);
    QVERIFY(engine.playing());
}

void MediaRenderTest::showsThePictureWhenAHiddenSurfaceIsShown()
{
    // A screen that keeps its video hidden until the stream has been accepted.
    MpvMediaEngine engine(surfaceWithoutSound());
    VideoWindow v;
    v.item->setVisible(false);
    v.item->setEngine(&engine);
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    bool accepted = false;
    engine.open(m_clip, {}, std::nullopt, [&](bool ok) { accepted = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(accepted, kWait);

    v.item->setVisible(true);
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);
}

void MediaRenderTest::goesBlackWhenTheEngineIsReleased()
{
    auto engine = std::make_unique<MpvMediaEngine>(surfaceWithoutSound());
    VideoWindow v;
    v.item->setEngine(engine.get());
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    engine->open(m_clip);
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);

    engine->release();
    const QList<std::pair<QPoint, Colour>> black{{{320, 50}, Colour::Black}, {{320, 190}, Colour::Black}};
    WAIT_UNTIL_SHOWN(v, black);
    // The item outlives its engine: nothing is drawn beneath the scene any more, so the
    // window's own (white) clear shows, not a stale picture.
    engine.reset();
    const QList<std::pair<QPoint, Colour>> window{{{320, 50}, Colour::White}, {{320, 190}, Colour::White}};
    WAIT_UNTIL_SHOWN(v, window);
}

void MediaRenderTest::drawsWithinItsAreaUnderTheItemsAboveIt()
{
    // As under a title bar: the bottom 200 rows, the 4:3 picture centred in them.
    MpvMediaEngine engine(surfaceWithoutSound());
    VideoWindow v;
    v.item->setPosition(QPointF(0, 40));
    v.item->setSize(QSizeF(640, 200));
    auto *square = new GreenSquare(v.window.contentItem());
    square->setPosition(QPointF(300, 100));
    square->setSize(QSizeF(40, 40));
    v.item->setEngine(&engine);
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    engine.open(m_clip);

    const QList<std::pair<QPoint, Colour>> expected{
        {{320, 20}, Colour::White}, {{320, 60}, Colour::Red},   {{250, 130}, Colour::Red},
        {{320, 200}, Colour::Blue}, {{100, 120}, Colour::Black}, {{540, 200}, Colour::Black}};
    WAIT_UNTIL_SHOWN(v, expected);
    const QColor over = v.window.grabWindow().pixelColor(320, 120);
    QVERIFY2(over.green() > 200 && over.red() < 60 && over.blue() < 60, qPrintable(over.name()));
}

void MediaRenderTest::dropsTheOldPictureWhileTheNextLoads()
{
    // A switch to an address that has not answered yet: black, not the last channel frozen.
    TestHttpServer server;
    TestHttpServer::Answer silent;
    silent.delayMs = 60000;
    server.setAnswer(QStringLiteral("/slow.ts"), silent);
    MpvMediaEngine engine(surfaceWithoutSound());
    VideoWindow v;
    v.item->setEngine(&engine);
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    engine.open(m_clip);
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);

    engine.open(server.url(QStringLiteral("/slow.ts")).toString());
    const QList<std::pair<QPoint, Colour>> black{{{320, 50}, Colour::Black}, {{320, 190}, Colour::Black}};
    WAIT_UNTIL_SHOWN(v, black);
    // And the picture comes back with the next media.
    engine.open(m_clip);
    WAIT_UNTIL_SHOWN(v, kUprightWithBars);
}

int main(int argc, char **argv)
{
    // Without a display the test skips itself instead of failing to start.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    MediaRenderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MediaRenderTest.moc"
