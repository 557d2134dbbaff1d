// The photo viewer as the user sees it, in the real window: generated pictures checked by
// the pixels of the grabbed window, paged by keys through the input layer.
#include "AppHarness.h"
#include "TestHttpServer.h"
#include "TestPictures.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenContext.h"
#include "common/ScreenRegistry.h"
#include "files/photo/PhotoSwiper.h"
#include "home_page/HomePage.h"
#include "main/MyApp.h"
#include "platform/system/AppDirectories.h"

#include <QDirIterator>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kCredential = QStringLiteral("dXNlcjpzM2NyZXQ=");
constexpr int kImageReady = 1; // Image.Ready
const QColor kMagenta(255, 0, 255);

QStringList printed;
QtMessageHandler previousHandler = nullptr;
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    printed.append(message);
    previousHandler(type, context, message);
}

bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class PhotoSwiperViewTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;
    QTemporaryDir m_dir;

    PhotoSwiper *open(const PhotoArgs &args)
    {
        const MyApp *frame = m_app->view()->findChild<MyApp *>();
        if (!frame || !frame->context().open(Route{QStringLiteral("PhotoSwiper"), QVariant::fromValue(args)}))
            return nullptr;
        auto *swiper = m_app->navigator()->topAs<PhotoSwiper>();
        if (!swiper || !QTest::qWaitFor([swiper] { return swiper->view() && swiper->view()->hasActiveFocus(); }, 10000))
            return nullptr;
        return swiper;
    }
    // The pager's area in window pixels, and a colour read from the window at a point of it
    // given as fractions of its width and height.
    QRectF pagerRect() const
    {
        QQuickItem *pager = m_app->find(QStringLiteral("photoPager"));
        return pager ? pager->mapRectToScene(QRectF(0, 0, pager->width(), pager->height())) : QRectF();
    }
    QColor colourAt(double fx, double fy) const
    {
        const QRectF area = pagerRect();
        const QImage shot = m_app->view()->grabWindow();
        const double ratio = shot.width() / double(m_app->view()->width());
        return QColor(shot.pixel(int((area.left() + fx * area.width()) * ratio), int((area.top() + fy * area.height()) * ratio)));
    }
    int pictureStatus(int index) const
    {
        QQuickItem *picture = m_app->find(QStringLiteral("picture%1").arg(index));
        return picture ? picture->property("status").toInt() : -1;
    }

private Q_SLOTS:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render on");
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

    void showsWholePicturesAndPagesOnKeys()
    {
        // 4:3 red|blue, 3:4 green, square yellow|white: each fitted whole on black.
        const QStringList paths{
            TestPictures::write(m_dir.path(), "a.png", {400, 300}, Qt::red, Qt::blue),
            TestPictures::write(m_dir.path(), "b.jpg", {300, 400}, Qt::green, Qt::green),
            TestPictures::write(m_dir.path(), "c.png", {200, 200}, Qt::yellow, Qt::white),
        };
        PhotoSwiper *swiper = open(PhotoArgs{QStringLiteral("local"), paths, 0, {}});
        QVERIFY(swiper);
        QTRY_COMPARE(pictureStatus(0), kImageReady);

        // The pager lies under the title bar; a 4:3 picture in this wider area keeps its
        // height and leaves black bars left and right.
        const QRectF area = pagerRect();
        QVERIFY(area.top() > 0);
        QCOMPARE(area.width(), double(m_app->view()->width()));
        const double pictureWidth = area.height() * 4 / 3 / area.width();
        const double left = 0.5 - pictureWidth / 2;
        QTRY_VERIFY(near(colourAt(left + pictureWidth * 0.25, 0.5), Qt::red));
        QVERIFY(near(colourAt(left + pictureWidth * 0.75, 0.5), Qt::blue));
        QVERIFY(near(colourAt(left + pictureWidth * 0.25, 0.03), Qt::red)); // the whole height
        QVERIFY(near(colourAt(left / 2, 0.5), Qt::black));

        // Keys act on release, and the pager slides rather than jumps.
        QQuickItem *pager = m_app->find(QStringLiteral("photoPager"));
        const double firstX = pager->property("contentX").toDouble();
        m_app->key(Qt::Key_Right);
        QCOMPARE(swiper->currentIndex(), 1);
        QVERIFY(pager->property("contentX").toDouble() < firstX + area.width() / 2);
        QTRY_COMPARE(pager->property("contentX").toDouble(), firstX + area.width());
        QTRY_VERIFY(near(colourAt(0.5, 0.5), Qt::green));
        QVERIFY(near(colourAt(0.1, 0.5), Qt::black));

        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Down); // already the last
        QCOMPARE(swiper->currentIndex(), 2);
        QTRY_VERIFY(near(colourAt(0.45, 0.5), Qt::yellow));
        QTRY_VERIFY(near(colourAt(0.55, 0.5), Qt::white));
        m_app->key(Qt::Key_Up);
        QCOMPARE(swiper->currentIndex(), 1);
        QTRY_VERIFY(near(colourAt(0.5, 0.5), Qt::green));

        // Dragged back by the pointer, the keys go on from the page it came to rest on.
        const QPoint middle = area.center().toPoint();
        QTest::mousePress(m_app->view(), Qt::LeftButton, Qt::NoModifier, middle);
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(m_app->view(), middle + QPoint(int(area.width() * 0.06 * step), 0), 16);
        QTest::mouseRelease(m_app->view(), Qt::LeftButton, Qt::NoModifier, middle + QPoint(int(area.width() * 0.72), 0), 16);
        QTRY_COMPARE(swiper->currentIndex(), 0);
        QTRY_VERIFY(near(colourAt(left + pictureWidth * 0.25, 0.5), Qt::red));
        m_app->key(Qt::Key_Right);
        QCOMPARE(swiper->currentIndex(), 1);

        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(m_app->navigator()->topAs<HomePage>());
    }

    void addressPicturesShowASpinnerAndCarryTheCredential()
    {
        TestHttpServer server;
        TestHttpServer::Answer slow;
        slow.body = TestPictures::encoded({320, 240}, kMagenta, kMagenta);
        slow.headers = {{"Content-Type", "image/png"}};
        slow.delayMs = 1500;
        server.setAnswer("/dav/slow.png", slow);

        PhotoSwiper *swiper = open(PhotoArgs{QStringLiteral("net"), {server.url("/dav/slow.png").toString()}, 0, kCredential});
        QVERIFY(swiper);
        QTRY_VERIFY(m_app->find(QStringLiteral("pictureSpinner0")));
        QQuickItem *spinner = m_app->find(QStringLiteral("pictureSpinner0"));
        const QRectF box = spinner->mapRectToScene(QRectF(0, 0, spinner->width(), spinner->height()));
        QVERIFY(qAbs(box.center().x() - pagerRect().center().x()) < 2 && qAbs(box.center().y() - pagerRect().center().y()) < 2);
        // White dots on black in the middle of the page while it loads.
        const QImage shot = m_app->view()->grabWindow();
        int white = 0;
        for (int y = int(box.top()); y < int(box.bottom()); ++y) {
            for (int x = int(box.left()); x < int(box.right()); ++x)
                white += near(QColor(shot.pixel(x, y)), Qt::white, 60);
        }
        QVERIFY2(white > 20, qPrintable(QString::number(white)));

        QTRY_COMPARE_WITH_TIMEOUT(pictureStatus(0), kImageReady, 10000);
        QVERIFY(!m_app->find(QStringLiteral("pictureSpinner0")));
        QTRY_VERIFY(near(colourAt(0.5, 0.5), kMagenta));
        // The view may ask again while the slow answer is on its way (its size settling);
        // every request carries the credential.
        QVERIFY(server.requestCount() >= 1);
        for (const auto &request : server.requests())
            QCOMPARE(request.header("Authorization"), "Basic " + kCredential.toLatin1());
    }

    void aPictureThatFailsShowsThePlaceholderAndPrintsNoSecret()
    {
        TestHttpServer server;
        TestHttpServer::Answer locked;
        locked.status = 401;
        locked.body = "no";
        server.setAnswer("/dav/locked.png", locked);
        TestHttpServer::Answer fine;
        fine.body = TestPictures::encoded({40, 30}, Qt::blue, Qt::blue);
        server.setAnswer("/dav/fine.png", fine);

        printed.clear();
        previousHandler = qInstallMessageHandler(keepMessage);
        PhotoSwiper *swiper = open(PhotoArgs{QStringLiteral("net"),
                                             {server.url("/dav/locked.png").toString(), server.url("/dav/fine.png").toString()},
                                             0, kCredential});
        QVERIFY(swiper);
        QTRY_VERIFY(m_app->find(QStringLiteral("pictureFailed0")));
        QVERIFY(!m_app->find(QStringLiteral("pictureSpinner0")));
        m_app->key(Qt::Key_Right); // the next one is unaffected
        QTRY_COMPARE(pictureStatus(1), kImageReady);
        QVERIFY(!m_app->find(QStringLiteral("pictureFailed1")));
        qInstallMessageHandler(previousHandler);

        // Qt reports the failed picture; the report names neither the server nor the credential.
        QVERIFY2(!printed.filter(QStringLiteral("HTTP 401")).isEmpty(), qPrintable(printed.join('\n')));
        for (const QString &message : std::as_const(printed)) {
            QVERIFY2(!message.contains(kCredential) && !message.contains(QStringLiteral("Basic"))
                         && !message.contains(QString::number(server.port())),
                     qPrintable(message));
        }
    }

    void aPictureSeenBeforeComesFromTheDiskCache()
    {
        TestHttpServer server;
        TestHttpServer::Answer picture;
        picture.body = TestPictures::encoded({64, 64}, Qt::cyan, Qt::cyan);
        server.setAnswer("/dav/c.png", picture);
        const PhotoArgs args{QStringLiteral("net"), {server.url("/dav/c.png").toString()}, 0, kCredential};

        // Stored once the download has been committed, not while it sits in "prepared"; the
        // folder may already hold earlier tests' pictures, and one of theirs may be committed
        // meanwhile, so the wait is for an entry holding this picture.
        const auto committedWithPicture = [&picture] {
            QDirIterator it(AppDirectories::cache(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (file.contains(QLatin1String("/prepared/")))
                    continue;
                QFile entry(file);
                if (entry.open(QIODevice::ReadOnly) && entry.readAll().contains(picture.body))
                    return true;
            }
            return false;
        };
        QVERIFY(open(args));
        QTRY_COMPARE(pictureStatus(0), kImageReady);
        m_app->key(Qt::Key_Escape);
        QTRY_VERIFY(m_app->navigator()->topAs<HomePage>());
        QTRY_VERIFY(committedWithPicture());
        const int asked = server.requestCount();
        QVERIFY(asked >= 1);

        // The second look asks the server nothing.
        QVERIFY(open(args));
        QTRY_COMPARE(pictureStatus(0), kImageReady);
        QTRY_VERIFY(near(colourAt(0.5, 0.5), Qt::cyan));
        QCOMPARE(server.requestCount(), asked);
    }
};

QTEST_MAIN(PhotoSwiperViewTest)
#include "PhotoSwiperViewTest.moc"
