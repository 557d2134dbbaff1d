// Opening a WebDAV folder of 5,000 entries in the browser, from the route to the first frame
// that shows its rows, in the real window, against a local rclone server. The floor beside
// it: curl sending the same PROPFIND to the same server (a process that makes the request
// and receives the whole answer), timed in the same run; and the reading of that answer
// alone. Needs a display (xvfb-run).
#include "AppHarness.h"
#include "BenchStats.h"
#include "RowsDrawn.h"
#include "WebdavTestServer.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "files/network/NetworkFilesPage.h"
#include "platform/webdav/WebdavMultistatus.h"
#include "main/MyApp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>

namespace {

// Builds a folder of known content, serves it over WebDAV, then times in each run the page's
// opening, a curl request for the folder and the parsing of curl's answer. The page is counted and
// closed before curl starts, and the parser works on the bytes curl received. A wrong count ends
// the program before any figure is printed. Exit code 1 stands for a failed setup, 2 for the page,
// and 3 for curl or the parsed answer.
constexpr int kFiles = 5000;
// Follows from the naming in makeFolder: of the 1,250 multiples of four, 250 are also multiples of
// ten and become folders, which leaves 1,000 subtitles, and 5,000 - 1,000 = 4,000.
constexpr int kRows = 4000; // 500 folders and 3,500 videos; the 1,000 subtitles are not listed
const QString kUser = QStringLiteral("viewer");
const QString kPassword = QStringLiteral("bench");

// The spaces, the '#' and the Chinese characters have to be percent-encoded in a URL, so the
// listing exercises decoding as well. The test for ten comes first: 20 becomes the folder "Extras
// #20" although it is a multiple of four, while 4 becomes an .srt file and 1 an .mkv file.
bool makeFolder(const QString &path)
{
    QDir().mkpath(path);
    for (int i = 0; i < kFiles; ++i) {
        const QString name = i % 10 == 0 ? QStringLiteral("Extras #%1").arg(i)
                                          : QStringLiteral("Show Episode %1 中文.%2").arg(i).arg(i % 4 ? "mkv" : "srt");
        if (i % 10 == 0) {
            if (!QDir().mkpath(path + '/' + name))
                return false;
            continue;
        }
        QFile file(path + '/' + name);
        // Sizes run from 0 to 511 bytes. File 512 is empty and its write returns 0, so only a
        // negative result counts as an error.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(i % 512, 'x')) < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("webdav listing: skipped, no display (run under xvfb-run)\n");
        return 0;
    }
    // Declared before the server, so the served folder is removed only after the server object is
    // gone.
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("served"));
    if (!makeFolder(root + QStringLiteral("/library"))) {
        std::fprintf(stderr, "could not make the folder\n");
        return 1;
    }
    QString error;
    auto server = WebdavTestServer::start(WebdavTestServer::Kind::Rclone, root, kUser, kPassword, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    AppHarness harness;
    if (!harness.start()) {
        std::fprintf(stderr, "the application did not start\n");
        return 1;
    }
    RowsDrawn timing(harness);

    const WebdavBrowseArgs args{server->address(), kUser, kPassword, {{QStringLiteral("accept-charset"), QStringLiteral("utf-8")}},
                                QStringLiteral("library"), QStringLiteral("/library/"), QStringLiteral("Movie"), true};
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                            "<d:resourcetype/><d:getcontentlength/><d:getlastmodified/></d:prop></d:propfind>";
    // An unset, non-numeric, zero or negative value falls back to 9 runs.
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 9;
    QList<double> drawn, curl, ratio, parse;
    for (int run = 0; run < runs; ++run) {
        const double oursMs = timing.open({QStringLiteral("NetworkFilesPage"), QVariant::fromValue(args)});
        // Fetched while the page is open and not used again after timing.close().
        auto *page = timing.page<NetworkFilesPage>();
        if (oursMs < 0 || !page) {
            std::fprintf(stderr, "the rows never appeared\n");
            return 2;
        }
        // Guards the figure: a page that showed only part of the folder would look faster than it
        // is.
        if (page->ventities().size() != kRows) {
            std::fprintf(stderr, "%lld rows listed\n", static_cast<long long>(page->ventities().size()));
            return 2;
        }
        timing.close();

        QProcess proc;
        QElapsedTimer curlTime;
        curlTime.start();
        // With -f an HTTP error gives a non-zero exit code, so a short error reply is not timed as
        // a listing. Depth 1 asks for the folder and its direct children. The output is kept,
        // because the parser needs it below.
        proc.start(QStringLiteral("curl"), {QStringLiteral("-sf"), QStringLiteral("-X"), QStringLiteral("PROPFIND"),
                                            QStringLiteral("-H"), QStringLiteral("Depth: 1"), QStringLiteral("-H"),
                                            QStringLiteral("Content-Type: application/xml"), QStringLiteral("-u"),
                                            kUser + ':' + kPassword, QStringLiteral("--data-binary"), QString::fromLatin1(body),
                                            server->address() + QStringLiteral("/library/")});
        if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
            std::fprintf(stderr, "curl failed\n");
            return 3;
        }
        const double curlMs = curlTime.nsecsElapsed() / 1e6;
        // The answer's reading alone, on this thread.
        const QByteArray answer = proc.readAllStandardOutput();
        QElapsedTimer parseTime;
        parseTime.start();
        const WebdavListing listing = WebdavMultistatus::parse(answer, QStringLiteral("/dav/library/"), QStringLiteral("/library/"));
        parse << parseTime.nsecsElapsed() / 1e6;
        // All 5,000 children count here, subtitles included, since the page's filter plays no
        // part. The folder's own entry, which a Depth 1 answer also carries, must not be among
        // them.
        if (listing.entries.size() != kFiles) {
            std::fprintf(stderr, "%lld entries read\n", static_cast<long long>(listing.entries.size()));
            return 3;
        }
        drawn << oursMs;
        curl << curlMs;
        // Divides two times from the same run, so a slow spell of the machine weighs on both: 300
        // ms against 100 ms gives 3.
        ratio << oursMs / curlMs;
    }
    printFigure(QStringLiteral("open a WebDAV folder of %1 entries, route to rows drawn").arg(kFiles), drawn, "ms");
    printFigure(QStringLiteral("curl PROPFIND of the same folder"), curl, "ms");
    printFigure(QStringLiteral("open/curl ratio"), ratio, "x");
    printFigure(QStringLiteral("reading the answer alone (%1 entries)").arg(kFiles), parse, "ms");
    return 0;
}
