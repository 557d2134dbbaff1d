/*
 * Runs HttpClient::download against a local TestHttpServer and checks three outcomes: the file on
 * disk, the reported progress and the captured response. Each test first scripts the server with
 * setAnswer, then starts the download with a ResponseCapture callback and waits on that capture
 * before looking at any result. The served file and its server live in one member shared by the
 * tests, except for the shutdown test, which brings a server of its own to destroy. The failing
 * cases also check that the target folder holds no leftovers.
 */
#include "HttpTestData.h"
#include "ResponseCapture.h"
#include "TestHttpServer.h"
#include "platform/http/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = TestHttpServer::Answer;

class HttpDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void downloadWritesFileWithProgress_data();
    void downloadWritesFileWithProgress();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void downloadInterruptedByServerShutdown();

private:
    HttpTestData::ServedFile m_served;
};

void HttpDownloadTest::initTestCase()
{
    // ServedFile does its setup in member initialisers, which cannot report a failure, so it is
    // checked here; Qt Test runs none of the tests if this function fails.
    QVERIFY(m_served.dir.isValid());
    QVERIFY(!m_served.fileData.isEmpty());
}

void HttpDownloadTest::downloadWritesFileWithProgress_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::newRow("file with length") << true;
    QTest::newRow("stream without length") << false;
}

void HttpDownloadTest::downloadWritesFileWithProgress()
{
    QFETCH(bool, withLength);
    Answer a;
    if (withLength) {
        a.filePath = m_served.filePath;
    } else {
        // The unsized row sends the same bytes from memory, paced: 307207 bytes at 4 MiB/s take
        // about 73 ms.
        a.body = m_served.fileData;
        a.omitContentLength = true;
        a.bytesPerSecond = 4 * 1024 * 1024;
    }
    m_served.server->setAnswer(QStringLiteral("/file"), a);

    // The bool formats as 1 or 0, so the two rows write download-1.bin and download-0.bin and
    // neither finds the other's file in the shared folder.
    const QString target = m_served.dir.filePath(QStringLiteral("download-%1.bin").arg(withLength));
    QList<QPair<qint64, qint64>> progress;
    HttpClient client;
    ResponseCapture capture;
    client.download(m_served.url(QStringLiteral("/file")), target, {{"X-Token", "d"}}, this,
                    [&progress](qint64 received, qint64 total) { progress.append({received, total}); },
                    capture.callback());
    QVERIFY(capture.wait());
    QVERIFY2(capture.response().isSuccess(), qPrintable(capture.response().errorText));
    QCOMPARE(m_served.server->requests().first().header("X-Token"), QByteArray("d"));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == m_served.fileData);

    QVERIFY(!progress.isEmpty());
    const qint64 size = m_served.fileData.size();
    QCOMPARE(progress.last().first, size);
    // The last report carries the real size as its total even when the server announced none.
    QCOMPARE(progress.last().second, size);
    // Stopping one short leaves the final report out of the total check: without a length, the
    // earlier ones must say -1. The received counts are compared pairwise up to the last and may
    // repeat but not fall.
    for (qsizetype i = 0; i + 1 < progress.size(); ++i) {
        QCOMPARE(progress[i].second, withLength ? size : qint64(-1));
        QVERIFY(progress[i + 1].first >= progress[i].first);
    }
}

void HttpDownloadTest::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("missingFolder");
    QTest::addColumn<int>("status");

    QTest::newRow("not found") << "/missing.bin" << false << 404;
    // Status 0 stands for a download that ends without a usable HTTP answer, whether the
    // connection or the local file is at fault.
    QTest::newRow("dropped") << "/drop-download" << false << 0;
    QTest::newRow("folder missing") << "/file-ok" << true << 0;
}

void HttpDownloadTest::failedDownloadLeavesNoFile()
{
    QFETCH(QString, path);
    QFETCH(bool, missingFolder);
    QFETCH(int, status);
    Answer drop;
    drop.dropConnection = true;
    m_served.server->setAnswer(QStringLiteral("/drop-download"), drop);
    Answer file;
    file.filePath = m_served.filePath;
    m_served.server->setAnswer(QStringLiteral("/file-ok"), file);

    // A new folder for each row, so whatever the listing at the end finds was left by this
    // download.
    QTemporaryDir folder;
    // The folders no/such are not created, so this row fails on the local side although the server
    // has a good answer for /file-ok.
    const QString target = folder.filePath(missingFolder ? QStringLiteral("no/such/out.bin") : QStringLiteral("out.bin"));
    HttpClient client;
    ResponseCapture capture;
    client.download(m_served.url(path), target, {}, this, {}, capture.callback());
    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, status);
    QVERIFY(!capture.response().isSuccess());
    // Error text is expected exactly when there is no HTTP status: a 404 leaves it empty, status 0
    // must fill it.
    QCOMPARE(capture.response().errorText.isEmpty(), status != 0);
    if (status == 404)
        QCOMPARE(capture.response().body, QByteArray("Not found"));
    QVERIFY(!QFile::exists(target));
    // Also catches a partial file left under another or a hidden name, which the check on target
    // alone would miss.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// Also proves the server can be destroyed while it is pacing a stream.
void HttpDownloadTest::downloadInterruptedByServerShutdown()
{
    auto server = std::make_unique<TestHttpServer>();
    Answer slow;
    // 4 MiB at 64 KiB/s takes 64 seconds, far beyond the 15 second waits, so the transfer cannot
    // finish before the server goes away.
    slow.body = QByteArray(4 * 1024 * 1024, 'z');
    slow.bytesPerSecond = 64 * 1024;
    server->setAnswer(QStringLiteral("/big"), slow);

    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("big.bin"));
    qint64 received = 0;
    HttpClient client;
    ResponseCapture capture;
    client.download(server->url(QStringLiteral("/big")).toString(), target, {}, this,
                    [&received](qint64 r, qint64) { received = r; }, capture.callback());
    // Body bytes must have arrived before the server is destroyed; otherwise this would test a
    // failed connection, not an interrupted download.
    QTRY_VERIFY_WITH_TIMEOUT(received > 0, 15000);
    server.reset();

    QVERIFY(capture.wait());
    QCOMPARE(capture.response().status, 0);
    QVERIFY(!capture.response().errorText.isEmpty());
    QVERIFY(!QFile::exists(target));
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_GUILESS_MAIN(HttpDownloadTest)
#include "HttpDownloadTest.moc"
