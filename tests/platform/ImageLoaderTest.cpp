// The image loader as the engine uses it: ids resolved through registrations, local files
// decoded, addresses fetched with their headers through the disk cache.
#include "TestHttpServer.h"
#include "TestPictures.h"

#include "platform/image/ImageProvider.h"
#include "platform/image/ImageRegistration.h"
#include "platform/system/AppDirectories.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QQuickTextureFactory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Outcome of one load: `error` is empty on success. After a failure `image` stays null, so tests
// can check either side.
struct Loaded
{
    QImage image;
    QString error;
};

// What the engine would get for one image source, asked for at `size`.
Loaded load(const QUrl &source, const QSize &size = {})
{
    const QString prefix = QStringLiteral("image://tandrel/");
    // Anything without the provider prefix is turned away here, because the provider expects the
    // bare id that follows it.
    if (!source.toString().startsWith(prefix))
        return {{}, QStringLiteral("not a provider source")};
    ImageProvider provider;
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(source.toString().mid(prefix.size()), size));
    // The spy must be attached before the event loop runs, or a fast answer could finish unseen.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    // `wait` sees only signals that arrive while it waits. If `finished` came before it started,
    // it times out after 10 s and returns false, and the spy's list shows that the load did
    // complete.
    if (!finished.wait(10000) && finished.isEmpty())
        return {{}, QStringLiteral("never finished")};
    Loaded loaded;
    loaded.error = response->errorString();
    // A texture is asked for only when no error is reported. The factory belongs to the caller,
    // and a null one becomes a null image.
    if (loaded.error.isEmpty()) {
        std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
        loaded.image = texture ? texture->image() : QImage();
    }
    return loaded;
}

// Counts files at every depth; a folder that does not exist counts as 0.
int filesUnder(const QString &folder)
{
    int files = 0;
    // `++files` runs before the iterator moves on, which gives one count for each `next()`.
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    return files;
}

// Sent after "Basic " in the Authorization header, then searched for in sources and error texts,
// where it must not appear.
const QByteArray kCredential = "dXPvrjmhM5NsYBI=";

} // namespace

// The tests share one temporary folder, which holds both the pictures they write and the disk
// cache. It is deleted with the test object.
class ImageLoaderTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the first load, so the cache lands in the temporary folder and neither reads
        // nor fills the user's own.
        qputenv("XDG_CACHE_HOME", m_dir.filePath("cache").toUtf8());
    }

    // The tighter bound decides and the other side follows, rounded down.
    void localFilesDecodeFittedIntoTheAskedSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("expected");
        // `QSize()` is invalid, which stands for no bound at all.
        QTest::newRow("no size asked: as stored") << QSize(400, 300) << QSize() << QSize(400, 300);
        // The height is the tighter bound: 676/3000 is less than 1280/4000. The width becomes 4000
        // * 676 / 3000 = 901.3, so 901.
        QTest::newRow("larger: scaled down, aspect kept") << QSize(4000, 3000) << QSize(1280, 676) << QSize(901, 676);
        // Height decides again: 1500 * 676 / 2000 = 507 exactly, well under the 1280 allowed.
        QTest::newRow("portrait into a wide page") << QSize(1500, 2000) << QSize(1280, 676) << QSize(507, 676);
        QTest::newRow("smaller: never scaled up") << QSize(300, 200) << QSize(1280, 720) << QSize(300, 200);
        // A zero side sets no bound. 4000 * 500 / 3000 = 666.7 gives 666, which shows that the
        // fraction is dropped and not rounded.
        QTest::newRow("only a height bound") << QSize(4000, 3000) << QSize(0, 500) << QSize(666, 500);
    }
    void localFilesDecodeFittedIntoTheAskedSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, asked);
        QFETCH(QSize, expected);
        const QString path = TestPictures::write(m_dir.path(), QStringLiteral("local.png"), picture, Qt::red, Qt::blue);
        QVERIFY(!path.isEmpty());
        ImageSet set;
        // The first location does not exist and the second is asked for, so the load works only if
        // the index in the source picks the location.
        set.locations = {QStringLiteral("/no/such/first.png"), path};
        set.local = true;
        // Must stay in scope during the load: a source stops resolving once its registration is
        // gone.
        ImageRegistration images(set);

        const Loaded loaded = load(images.sources().at(1), asked);
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), expected);
        // Left stays left: not mirrored or cropped.
        QCOMPARE(QColor(loaded.image.pixel(expected.width() / 4, expected.height() / 2)), QColor(Qt::red));
        // The probes lie in the middle of each half, away from the colour edge that scaling may
        // blur. At 901x676 they are x = 225 and x = 675, on row 338.
        QCOMPARE(QColor(loaded.image.pixel(expected.width() * 3 / 4, expected.height() / 2)), QColor(Qt::blue));
    }

    void fileUrlsCountAsLocalPaths()
    {
        // The space in the name also tests the way from URL text back to a file path.
        const QString path = TestPictures::write(m_dir.path(), QStringLiteral("by url.png"), {20, 10}, Qt::green, Qt::green);
        ImageSet set;
        set.locations = {QUrl::fromLocalFile(path).toString()};
        set.local = true;
        ImageRegistration images(set);
        const Loaded loaded = load(images.sources().at(0));
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        QCOMPARE(loaded.image.size(), QSize(20, 10));
    }

    // A count of 1 means the second showing came from the disk cache, 2 that it went to the server
    // again.
    void addressesCarryTheirHeadersAndComeFromTheDiskCacheAfterwards_data()
    {
        QTest::addColumn<QByteArray>("lifetimeHeader"); // the server's, if any
        QTest::addColumn<QByteArray>("lifetime");
        QTest::addColumn<int>("requests"); // after two showings
        // With no lifetime header the answer must still be kept, so that a server which says
        // nothing is not asked twice.
        QTest::newRow("no lifetime given: cached") << QByteArray() << QByteArray() << 1;
        QTest::newRow("server's own lifetime") << QByteArray("Cache-Control") << QByteArray("max-age=3600") << 1;
        QTest::newRow("server says expired") << QByteArray("Expires") << QByteArray("Thu, 01 Jan 1970 00:00:00 GMT") << 2;
        QTest::newRow("server forbids storing") << QByteArray("Cache-Control") << QByteArray("no-store") << 2;
    }
    void addressesCarryTheirHeadersAndComeFromTheDiskCacheAfterwards()
    {
        QFETCH(QByteArray, lifetimeHeader);
        QFETCH(QByteArray, lifetime);
        QFETCH(int, requests);
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.body = TestPictures::encoded({64, 48}, Qt::yellow, Qt::cyan);
        answer.headers = {{"Content-Type", "image/png"}};
        // The first row has an empty header name and so sends Content-Type alone.
        if (!lifetimeHeader.isEmpty())
            answer.headers.append({lifetimeHeader, lifetime});
        // The rows share one cache folder, so each gets its own path from its tag, such as
        // "/photos/server_says_expired.png". An answer kept for one row can then not serve
        // another.
        const QString path = "/photos/" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".png";
        server.setAnswer(path, answer);

        ImageSet set;
        set.locations = {server.url(path).toString()};
        set.headers = {{"Authorization", "Basic " + kCredential}};
        ImageRegistration images(set);
        // The source is what the engine sees and may print, so the header value must stay in the
        // registration.
        QVERIFY(!images.sources().at(0).toString().contains(kCredential));

        const Loaded first = load(images.sources().at(0));
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QCOMPARE(first.image.size(), QSize(64, 48));
        QCOMPARE(QColor(first.image.pixel(10, 24)), QColor(Qt::yellow));
        QCOMPARE(server.requestCount(), 1);
        QCOMPARE(server.requests().at(0).header("Authorization"), "Basic " + kCredential);

        // Another screen showing the same address later.
        ImageRegistration again(set);
        // A new registration of the same set must find the same cache entry. Asking for 32x32
        // halves 64x48 to 32x24, so the cached answer has to serve other sizes than the one first
        // shown.
        const Loaded second = load(again.sources().at(0), {32, 32});
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QCOMPARE(second.image.size(), QSize(32, 24));
        QCOMPARE(server.requestCount(), requests);
        // A cached row must have left something on disk; in the other rows the repeated request
        // must carry the credential as well.
        if (requests == 1)
            QVERIFY(filesUnder(AppDirectories::cache()) > 0);
        else
            QCOMPARE(server.requests().at(1).header("Authorization"), "Basic " + kCredential);
    }

    void theCredentialNeverFollowsARedirectToAnotherServer()
    {
        TestHttpServer elsewhere;
        TestHttpServer::Answer picture;
        picture.body = TestPictures::encoded({8, 8}, Qt::red, Qt::red);
        // The other server does have a picture at the target, so a null image later cannot be
        // blamed on a missing file.
        elsewhere.setAnswer("/p.png", picture);
        TestHttpServer server;
        TestHttpServer::Answer moved;
        moved.status = 302;
        moved.headers = {{"Location", elsewhere.url("/p.png").toEncoded()}};
        server.setAnswer("/moved.png", moved);
        TestHttpServer::Answer here;
        here.status = 302;
        // A relative target stays on the same server, the counterpart to the absolute one above.
        here.headers = {{"Location", "/p.png"}};
        server.setAnswer("/here.png", here);
        server.setAnswer("/p.png", picture);

        ImageSet set;
        set.locations = {server.url("/moved.png").toString(), server.url("/here.png").toString()};
        set.headers = {{"Authorization", "Basic " + kCredential}};
        ImageRegistration images(set);

        const Loaded away = load(images.sources().at(0));
        QVERIFY(away.image.isNull());
        // No request at all also passes. If one did arrive, it must come without the header.
        for (const TestHttpServer::Request &request : elsewhere.requests())
            QVERIFY(request.header("Authorization").isEmpty());
        // On the same server a redirect is followed, with the credential.
        const Loaded same = load(images.sources().at(1));
        QVERIFY2(same.error.isEmpty(), qPrintable(same.error));
        // By now this server was asked for /moved.png, /here.png and /p.png, so the last entry is
        // the followed redirect.
        QCOMPARE(server.requests().constLast().path, QStringLiteral("/p.png"));
        QCOMPARE(server.requests().constLast().header("Authorization"), "Basic " + kCredential);
    }

    void cacheFollowsTheCacheFolder()
    {
        TestHttpServer server;
        TestHttpServer::Answer answer;
        answer.body = TestPictures::encoded({8, 8}, Qt::red, Qt::red);
        server.setAnswer("/b.png", answer);
        ImageSet set;
        set.locations = {server.url("/b.png").toString()};
        ImageRegistration images(set);

        QTemporaryDir other;
        const QByteArray before = qgetenv("XDG_CACHE_HOME");
        // Changed after the registration but before the load, so the cache has to look up its
        // folder when it is used and not keep the one from an earlier test.
        qputenv("XDG_CACHE_HOME", other.path().toUtf8());
        const Loaded loaded = load(images.sources().at(0));
        // Put back before the checks, because a failing check returns from the function and would
        // leave the later tests with the wrong folder.
        qputenv("XDG_CACHE_HOME", before);
        QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
        // Retried, as the file may reach the disk a little after the picture is delivered.
        QTRY_VERIFY(filesUnder(other.path() + "/tandrel") > 0);
    }

    void failuresSayWhyWithoutAddressOrHeader_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not found") << "/missing.png" << false << "HTTP 404";
        QTest::newRow("refused") << "http://127.0.0.1:1/x.png" << false << "ConnectionRefusedError";
        QTest::newRow("not a picture") << "/text.png" << false << "cannot be decoded";
        // A missing local file gives the same wording as one that is not a picture.
        QTest::newRow("no such file") << "/no/such/file.png" << true << "cannot be decoded";
    }
    void failuresSayWhyWithoutAddressOrHeader()
    {
        QFETCH(QString, location);
        QFETCH(bool, local);
        QFETCH(QString, expected);
        TestHttpServer server;
        TestHttpServer::Answer text;
        text.body = "not a picture at all";
        server.setAnswer("/text.png", text);
        ImageSet set;
        // Local paths and full addresses are used as given; a bare path such as "/missing.png"
        // gets the test server's address in front.
        set.locations = {local || location.startsWith("http") ? location : server.url(location).toString()};
        set.local = local;
        set.headers = {{"Authorization", "Basic " + kCredential}};
        ImageRegistration images(set);

        const Loaded loaded = load(images.sources().at(0));
        QVERIFY(loaded.image.isNull());
        QVERIFY2(loaded.error.contains(expected), qPrintable(loaded.error));
        // The location itself counts as secret too, so a message may give the reason but not what
        // was asked for.
        for (const QString &secret : {QString::fromLatin1(kCredential), QStringLiteral("127.0.0.1"), location})
            QVERIFY2(!loaded.error.contains(secret), qPrintable(loaded.error));
    }

    void sourcesOutliveNothing()
    {
        ImageSet set;
        set.locations = {QStringLiteral("/a.png"), QStringLiteral("/b.png")};
        set.local = true;
        // Declared outside the block so that the sources outlast the registrations they came from.
        QUrl gone;
        QUrl beyond;
        {
            ImageRegistration images(set);
            gone = images.sources().at(0);
            // Sources end in the location's index. Two locations give /0 and /1, so /2 names a
            // live registration but no picture.
            beyond = QUrl(images.sources().at(1).toString().replace(QRegularExpression("/1$"), "/2"));
            // The moved-from object is left without sources, and its destruction must not end the
            // registration that `moved` now holds.
            ImageRegistration moved = std::move(images);
            QCOMPARE(moved.sources().at(0), gone); // a move keeps the registration alive
            QVERIFY(images.sources().isEmpty());
            QCOMPARE(load(beyond).error, QStringLiteral("The picture is no longer available"));
        }
        QCOMPARE(load(gone).error, QStringLiteral("The picture is no longer available"));
    }
};

// Nothing is drawn: the textures the engine would get need a GUI application, not a screen.
int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ImageLoaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ImageLoaderTest.moc"
