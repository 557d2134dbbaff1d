// The video player on a local file, beside the mpv program on the same file in the same
// run (both headless, vo=null / ao=null):
//  - open to first frame: from opening the player screen to the engine's first frame, and
//    from mpv's "loadfile" to its "playback-restart";
//  - next item: the gap between the end of one file and the first frame of the next, in our
//    player's list and in mpv's playlist.
#include "BenchStats.h"
#include "MediaClips.h"
#include "MpvProgram.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "files/players/FileVideoPlayer.h"
#include "platform/media/mpv/MpvMediaEngine.h"
#include "platform/store/PreferenceStore.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace {

// Counted runs for each figure. The loops start at -1, so each makes 16 passes and drops the time
// of the first, a warm-up.
constexpr int kRuns = 15;
// Longest wait for one step of a run. A run that exceeds it adds no sample, so a figure may rest
// on fewer than 15.
constexpr int kWaitMs = 20000;

// Makes a test picture and a 440 Hz tone of the same length, so sound and picture end together.
// main takes an empty result as failure.
QString clip(const QString &name, int seconds)
{
    return MediaClips::make(name, QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=1280x720:rate=25:duration=%1").arg(seconds),
                                              "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)}
                                      + MediaClips::videoCodec(25) + QStringList{"-c:a", "aac", "-f", "mp4"});
}

// The address is the plain path and the name its last part: "/tmp/a.mp4" is listed as "a.mp4".
ItemPtr item(const QString &path)
{
    auto item = std::make_shared<Item>();
    item->name = path.section(QLatin1Char('/'), -1);
    item->playUrl = path;
    return item;
}

// Everything one run of our player needs, built afresh so that no stored preference carries over
// to the next. The folder is declared first and so removed last, after the context and the
// navigator are gone.
struct Ours
{
    QTemporaryDir dir;
    Navigator navigator;
    // Null until the factory below has made an engine, and null again once that engine is
    // destroyed, so the waits test it before using it.
    QPointer<MediaEngine> engine;
    ScreenContext context;
    Ours()
    {
        context = testContext(Preferences(PreferenceStore::open(dir.filePath("p.sqlite"))), &navigator, [this](QObject *parent) {
            engine = new MpvMediaEngine(MpvMediaEngine::Options{MpvOutput::Headless, {}}, parent);
            return engine.data();
        });
    }
};

// The clock covers building the player screen, pushing it and loading the file; the store and
// navigator are made before it starts.
QList<double> openOurs(const QString &file)
{
    QList<double> ms;
    for (int run = -1; run < kRuns; ++run) {
        Ours ours;
        QElapsedTimer timer;
        timer.start();
        auto *player = new FileVideoPlayer(ours.context, PlayerArgs{{item(file)}, 0, {}});
        ours.navigator.push(player);
        const bool shown = QTest::qWaitFor([&] { return ours.engine && ours.engine->playing(); }, kWaitMs);
        if (run >= 0 && shown)
            ms.append(timer.nsecsElapsed() / 1e6);
        ours.navigator.pop();
    }
    return ms;
}

QList<double> nextOurs(const QString &first, const QString &second)
{
    QList<double> ms;
    for (int run = -1; run < kRuns; ++run) {
        Ours ours;
        auto *player = new FileVideoPlayer(ours.context, PlayerArgs{{item(first), item(second)}, 0, {}});
        ours.navigator.push(player);
        // Without a first item playing there is no end to time from, so the run gives no sample.
        if (!QTest::qWaitFor([&] { return ours.engine && ours.engine->playing(); }, kWaitMs))
            continue;
        // Left unstarted: it becomes valid only when the engine reports completion, which the wait
        // below relies on.
        QElapsedTimer timer;
        QObject::connect(ours.engine, &MediaEngine::completedChanged, [&](bool done) {
            if (done)
                timer.start();
        });
        // Playing alone is already true of the first item. The index shows that the list has moved
        // on, and the valid timer that an end was seen.
        const bool next = QTest::qWaitFor([&] { return player->currentIndex() == 1 && timer.isValid() && ours.engine->playing(); }, kWaitMs);
        if (run >= 0 && next)
            ms.append(timer.nsecsElapsed() / 1e6);
        ours.navigator.pop();
    }
    return ms;
}

// One mpv process serves all the runs, so its start is not in the figure.
QList<double> openProgram(MpvProgram &mpv, const QString &file)
{
    QList<double> ms;
    bool restarted = false;
    mpv.onEvent = [&](const QString &event) { restarted = restarted || event == QLatin1String("playback-restart"); };
    for (int run = -1; run < kRuns; ++run) {
        // Cleared before the load, or the restart seen in the previous run would end this wait at
        // once.
        restarted = false;
        QElapsedTimer timer;
        timer.start();
        mpv.send({"loadfile", file, "replace"});
        const bool shown = QTest::qWaitFor([&] { return restarted; }, kWaitMs);
        if (run >= 0 && shown)
            ms.append(timer.nsecsElapsed() / 1e6);
        mpv.send({"stop"});
        QTest::qWait(100);
    }
    return ms;
}

// Counts restarts to tell the two files apart: the first file's restart makes it 1, its end-file
// then starts the clock, and the second file's restart makes it 2 and ends the wait. An end-file
// at any other count, such as the one a stop causes after both have played, leaves the clock
// alone.
QList<double> nextProgram(MpvProgram &mpv, const QString &first, const QString &second)
{
    QList<double> ms;
    int restarts = 0;
    QElapsedTimer timer;
    mpv.onEvent = [&](const QString &event) {
        if (event == QLatin1String("end-file") && restarts == 1)
            timer.start();
        if (event == QLatin1String("playback-restart"))
            ++restarts;
    };
    for (int run = -1; run < kRuns; ++run) {
        restarts = 0;
        // A clock left running by the previous run would otherwise pass the validity check below.
        timer.invalidate();
        mpv.send({"loadfile", first, "replace"});
        mpv.send({"loadfile", second, "append"});
        const bool next = QTest::qWaitFor([&] { return restarts >= 2; }, kWaitMs);
        if (run >= 0 && next && timer.isValid())
            ms.append(timer.nsecsElapsed() / 1e6);
        mpv.send({"stop"});
        QTest::qWait(100);
    }
    return ms;
}

// The program started afresh on the file, quitting after its first frame.
QList<double> openProgramCold(const QString &file)
{
    QList<double> ms;
    for (int run = -1; run < kRuns; ++run) {
        QProcess mpv;
        mpv.setStandardOutputFile(QProcess::nullDevice());
        mpv.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        mpv.start(QStringLiteral("mpv"), {"--no-config", "--no-terminal", "--vo=null", "--ao=null", "--frames=1", file});
        // The exit code is checked because a process that fails early would otherwise count as a
        // very fast open.
        const bool done = mpv.waitForFinished(kWaitMs) && mpv.exitCode() == 0;
        if (run >= 0 && done)
            ms.append(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // nothing is drawn: the engines are headless
    QGuiApplication app(argc, argv);
    // Has to follow the application object, since Qt takes the locale from the environment on
    // Unix, and libmpv needs the C number format.
    std::setlocale(LC_NUMERIC, "C");
    QLoggingCategory::setFilterRules(QStringLiteral("tandrel.*.debug=false"));
    // The long clip outlasts the 20 s wait, so an open run is not cut short by the file's end; the
    // next-item clips are short because each run plays one through.
    const QString longClip = clip(QStringLiteral("bench-open-30s.mp4"), 30);
    const QString shortA = clip(QStringLiteral("bench-next-a-2s.mp4"), 2);
    const QString shortB = clip(QStringLiteral("bench-next-b-2s.mp4"), 2);
    if (longClip.isEmpty() || shortA.isEmpty() || shortB.isEmpty())
        return 1;
    QTemporaryDir dir;
    MpvProgram mpv;
    if (!mpv.start(dir.filePath(QStringLiteral("mpv.sock")))) {
        std::fprintf(stderr, "could not start the mpv program\n");
        return 1;
    }

    // The players are measured one after the other, so they do not decode at the same time.
    const QList<double> ours = openOurs(longClip);
    const QList<double> theirs = openProgram(mpv, longClip);
    printFigure(QStringLiteral("video player open to first frame, local 720p MP4"), ours, "ms");
    const QList<double> cold = openProgramCold(longClip);
    printFigure(QStringLiteral("mpv program already idle, loadfile to first frame, same file"), theirs, "ms");
    printFigure(QStringLiteral("mpv program started on the file until its first frame (--frames=1, exit included)"), cold, "ms");
    // Below 1 means ours is quicker: medians of 60 ms and 80 ms print 0.75.
    std::printf("open to first frame ratio (ours / idle mpv): %.2f\n", medianOf(ours) / medianOf(theirs));
    std::printf("open to first frame ratio (ours / mpv started on the file): %.2f\n", medianOf(ours) / medianOf(cold));

    const QList<double> oursNext = nextOurs(shortA, shortB);
    const QList<double> theirsNext = nextProgram(mpv, shortA, shortB);
    printFigure(QStringLiteral("video player next item, end to first frame"), oursNext, "ms");
    printFigure(QStringLiteral("mpv program playlist advance, end to first frame"), theirsNext, "ms");
    std::printf("next item ratio (ours / mpv): %.2f\n", medianOf(oursNext) / medianOf(theirsNext));
    mpv.stop();
    return 0;
}
