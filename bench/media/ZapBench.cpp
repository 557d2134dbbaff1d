// Channel-switch time: from "open" to the first frame of the new stream (mpv's playback
// restart), for our engine and, in the same run on the same streams, for the mpv program
// driven over its IPC socket. Both decode headless (vo=null, ao=null).
// Usage: ZapBench [mpv-option=value ...]  (options measured as a further variant of ours)
//
// Streams: a whole MPEG-TS file served with Range support, and a live-like stream joined in
// the middle of a GOP, paced at its bit rate, without Content-Length.
#include "BenchStats.h"
#include "MpvProgram.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "platform/media/mpv/MpvMediaEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kZaps = 21;
constexpr int kClipSeconds = 40;
constexpr int kGopFrames = 50; // 2 s at 25 fps, as broadcast streams often have
constexpr int kWaitMs = 20000;

struct Figures
{
    QList<double> ms;
    int failures = 0;
};

void print(const QString &figure, const QList<double> &values, const QString &unit)
{
    printFigure(figure, values, qPrintable(unit));
}

// Each zap opens the other channel of the pair, so every open is a switch.
QUrl channel(const QUrl &base, int zap)
{
    QUrl url = base;
    url.setQuery(QStringLiteral("ch=%1").arg(zap % 2));
    return url;
}

Figures zapOurs(const QUrl &base, const MpvCore::OptionList &extra)
{
    MpvMediaEngine engine(MpvMediaEngine::Options{MpvOutput::Headless, extra});
    const MediaHeaders headers{{QStringLiteral("User-Agent"), QStringLiteral("Mozilla/5.0 (bench)")}};
    Figures figures;
    // One warm-up open, not counted: the first core start loads libraries.
    for (int zap = -1; zap < kZaps; ++zap) {
        bool failed = false;
        QMetaObject::Connection onError = QObject::connect(&engine, &MediaEngine::errorOccurred,
                                                           [&](const QString &) { failed = true; });
        QElapsedTimer timer;
        timer.start();
        engine.open(channel(base, zap).toString(), headers);
        const bool shown = QTest::qWaitFor([&] { return engine.playing() || failed; }, kWaitMs) && !failed;
        const double ms = timer.nsecsElapsed() / 1e6;
        QObject::disconnect(onError);
        if (zap < 0)
            continue;
        if (shown)
            figures.ms.append(ms);
        else
            ++figures.failures;
    }
    engine.release();
    return figures;
}

Figures zapProgram(MpvProgram &mpv, const QUrl &base)
{
    Figures figures;
    bool restarted = false;
    mpv.onEvent = [&](const QString &event) {
        if (event == QLatin1String("playback-restart"))
            restarted = true;
    };
    for (int zap = -1; zap < kZaps; ++zap) {
        restarted = false;
        QElapsedTimer timer;
        timer.start();
        mpv.send({"loadfile", channel(base, zap).toString(), "replace"});
        const bool shown = QTest::qWaitFor([&] { return restarted; }, kWaitMs);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (zap < 0)
            continue;
        if (shown)
            figures.ms.append(ms);
        else
            ++figures.failures;
    }
    return figures;
}

QString makeClip()
{
    return MediaClips::make(QStringLiteral("zap-%1s.ts").arg(kClipSeconds),
                            QStringList{"-f", "lavfi", "-i",
                                        QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1").arg(kClipSeconds),
                                        "-f", "lavfi", "-i",
                                        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(kClipSeconds)}
                                + MediaClips::videoCodec(kGopFrames)
                                + QStringList{"-b:v", "1500k", "-c:a", "aac", "-b:a", "96k", "-f", "mpegts"});
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tandrel.*.debug=false"));
    const QString clip = makeClip();
    QFile file(clip);
    if (clip.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "could not make the stream\n");
        return 1;
    }
    const QByteArray data = file.readAll();
    const qint64 bytesPerSecond = data.size() / kClipSeconds;

    TestHttpServer server;
    TestHttpServer::Answer whole;
    whole.filePath = clip;
    server.setAnswer(QStringLiteral("/file.ts"), whole);
    // Live: every request joins at a different place, aligned to a TS packet, leaving at
    // least 15 s to play; the same sequence of places for every player.
    QRandomGenerator places(20240611);
    server.setHandler([&](const TestHttpServer::Request &request) {
        TestHttpServer::Answer answer;
        if (request.path != QLatin1String("/live.ts")) {
            answer.status = 404;
            return answer;
        }
        const qint64 packets = (data.size() - 15 * bytesPerSecond) / 188;
        static QMutex lock; // the server answers on its own thread
        QMutexLocker locker(&lock);
        const qint64 offset = places.bounded(packets) * 188;
        answer.body = data.mid(offset);
        answer.bytesPerSecond = bytesPerSecond;
        answer.omitContentLength = true;
        answer.headers.append({QByteArray("Content-Type"), QByteArray("video/mp2t")});
        return answer;
    });
    const QUrl file_ = server.url(QStringLiteral("/file.ts"));
    const QUrl live = server.url(QStringLiteral("/live.ts"));

    const auto reseed = [&] { places.seed(20240611); };

    reseed();
    const Figures oursFile = zapOurs(file_, {});
    reseed();
    const Figures oursLive = zapOurs(live, {});
    // Arguments "name=value" are mpv options to measure on top of ours, as a further variant.
    MpvCore::OptionList variant;
    for (const QString &argument : app.arguments().mid(1)) {
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        if (eq > 0)
            variant.append({argument.left(eq).toUtf8(), argument.mid(eq + 1).toUtf8()});
    }
    Figures variantFile;
    Figures variantLive;
    if (!variant.isEmpty()) {
        reseed();
        variantFile = zapOurs(file_, variant);
        reseed();
        variantLive = zapOurs(live, variant);
    }

    QTemporaryDir dir;
    MpvProgram mpv;
    if (!mpv.start(dir.path() + QStringLiteral("/mpv.sock"))) {
        std::fprintf(stderr, "could not start the mpv program\n");
        return 1;
    }
    reseed();
    const Figures mpvFile = zapProgram(mpv, file_);
    reseed();
    const Figures mpvLive = zapProgram(mpv, live);
    mpv.stop();

    const QString variantName = QStringLiteral(", ours with ") + app.arguments().mid(1).join(QLatin1Char(' '));
    print(QStringLiteral("zap file stream, ours"), oursFile.ms, QStringLiteral("ms"));
    print(QStringLiteral("zap file stream, mpv program"), mpvFile.ms, QStringLiteral("ms"));
    if (!variant.isEmpty())
        print(QStringLiteral("zap file stream") + variantName, variantFile.ms, QStringLiteral("ms"));
    print(QStringLiteral("zap live stream, ours"), oursLive.ms, QStringLiteral("ms"));
    print(QStringLiteral("zap live stream, mpv program"), mpvLive.ms, QStringLiteral("ms"));
    if (!variant.isEmpty())
        print(QStringLiteral("zap live stream") + variantName, variantLive.ms, QStringLiteral("ms"));
    // Zap i of both players joined the live stream at the same place.
    const auto ratios = [](const Figures &ours, const Figures &peer) {
        QList<double> r;
        for (qsizetype i = 0; i < qMin(ours.ms.size(), peer.ms.size()); ++i)
            r.append(ours.ms[i] / peer.ms[i]);
        return r;
    };
    print(QStringLiteral("zap file stream, ours/mpv ratio"), ratios(oursFile, mpvFile), QStringLiteral("x"));
    print(QStringLiteral("zap live stream, ours/mpv ratio"), ratios(oursLive, mpvLive), QStringLiteral("x"));
    const int failures = oursFile.failures + oursLive.failures + mpvFile.failures + mpvLive.failures
                         + variantFile.failures + variantLive.failures;
    if (failures)
        std::printf("failed zaps: %d\n", failures);
    return failures ? 1 : 0;
}
