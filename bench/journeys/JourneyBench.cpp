// The real program walked by X11 keys through Live TV, a local folder, WebDAV, a media server
// (the test fixture) and the music showcase: the end-to-end journeys, run with the stall
// trace on. For each journey: the longest pause of the UI thread after the home screen
// showed (median over runs), the pauses over 100 ms, and what the UI thread was doing in the
// longest one, or what it waited for: the stacks of the UI and render threads, sampled
// during the pause. Goal: none over 100 ms. Usage: JourneyBench [part of a journey's name ...]
#include "BenchStats.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Journey
{
    const char *name;
    const char *binary;
};

struct Sample
{
    QString thread; // "ui" or "render", and how far into the pause
    QStringList stack;
};

struct Stall
{
    double ms = 0;
    QList<Sample> samples;
};

QList<Stall> readStalls(const QString &log)
{
    QList<Stall> stalls;
    static const QRegularExpression stallLine(QStringLiteral("^stall: (\\d+) ms$"));
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = stallLine.match(line); m.hasMatch())
            stalls.append(Stall{m.captured(1).toDouble(), {}});
        else if (line.startsWith(QLatin1String("stall-sample: ")) && !stalls.isEmpty())
            stalls.last().samples.append(Sample{line.mid(14), {}});
        else if (line.startsWith(QLatin1String("stall-stack: ")) && !stalls.isEmpty() && !stalls.last().samples.isEmpty())
            stalls.last().samples.last().stack.append(line.mid(13));
    }
    return stalls;
}

QString libraryOf(const QString &frame)
{
    // "name  [/path/lib.so]" once demangled, "/path/lib.so(+0x..) [0x..]" without a symbol.
    const QString path = frame.endsWith(QLatin1Char(']')) && frame.contains(QLatin1String("  ["))
                             ? frame.section(QLatin1String("  ["), -1).chopped(1)
                             : frame.section(QLatin1Char('('), 0, 0);
    return path.section(QLatin1Char('/'), -1);
}

// The frames worth reading, at most ten lines: libc's own left out, and a run of frames in
// one library (a compiler's or a driver's insides) told by its first frame and a count.
QStringList readable(const QStringList &stack)
{
    QStringList kept;
    QString runLibrary;
    int runLength = 0;
    const auto closeRun = [&] {
        if (runLength > 1)
            kept.last() += QStringLiteral("  (+%1 more frames in %2)").arg(runLength - 1).arg(runLibrary);
    };
    for (const QString &frame : stack) {
        if (frame.contains(QLatin1String("libc.so")))
            continue;
        const QString library = libraryOf(frame);
        if (!kept.isEmpty() && library == runLibrary) {
            ++runLength;
            continue;
        }
        closeRun();
        if (kept.size() == 10)
            return kept;
        kept.append(frame.contains(QLatin1String("(+0x")) ? library + QLatin1String(" (no symbol)") : frame);
        runLibrary = library;
        runLength = 1;
    }
    closeRun();
    return kept;
}

// One walk of a journey: its longest pause and how many went over 100 ms; nothing when it
// did not finish, as such a run says nothing about its pauses.
struct Walk
{
    bool finished = false;
    Stall longest;
    int over100 = 0;
};

Walk walk(const Journey &journey, const QString &shaderCache)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("journey.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TANDREL_STALL_TRACE", "1");
    env.insert("TANDREL_JOURNEY_LOG", logPath);
    env.insert("QT_QUICK_BACKEND", QString());
    env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
    env.insert("QT_LOGGING_RULES", "tandrel.*.debug=false");
    // Each journey starts with a fresh HOME; the driver's shader cache lives apart from it.
    env.insert("MESA_SHADER_CACHE_DIR", shaderCache);
    QProcess proc;
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("xvfb-run"), {"-a", "-s", "-screen 0 1920x1080x24", QString::fromUtf8(journey.binary)});
    Walk result;
    if (!proc.waitForFinished(900000) || proc.exitCode() != 0) {
        proc.kill();
        proc.waitForFinished();
        return result;
    }
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.finished = true;
    for (const Stall &stall : readStalls(QString::fromUtf8(file.readAll()))) {
        result.over100 += stall.ms > 100;
        if (stall.ms > result.longest.ms)
            result.longest = stall;
    }
    return result;
}

void printWorst(const QString &what, const Stall &worst)
{
    if (worst.ms <= 0)
        return;
    std::printf("%s: the longest pause (%.0f ms) was in:\n", qPrintable(what), worst.ms);
    if (worst.samples.isEmpty())
        std::printf("    (no sample taken during it)\n");
    for (const Sample &sample : worst.samples) {
        std::printf("  %s thread, %s into the pause:\n", qPrintable(sample.thread.section(' ', 0, 0)),
                    qPrintable(sample.thread.section(' ', 1)));
        for (const QString &frame : readable(sample.stack))
            std::printf("    %s\n", qPrintable(frame));
    }
}

} // namespace

// Per journey: one walk with the driver's shader cache empty, as on the first day (on
// software GL, a screen seen for the first time compiles its shaders on the render thread,
// and the UI thread waits for it at the next frame), then the measured walks with the cache
// that walk filled, as on every day after.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 3;
    const Journey journeys[] = {{"Live TV", JOURNEY_LIVE_TV},
                                {"local folder", JOURNEY_LOCAL_FOLDER},
                                {"WebDAV", JOURNEY_WEBDAV},
                                {"media server", JOURNEY_MEDIA_SERVER},
                                {"music showcase", JOURNEY_MUSIC}};
    // Journeys named on the command line (a part of the name will do), else all of them.
    const QStringList only = app.arguments().mid(1);
    for (const Journey &journey : journeys) {
        const QString name = QLatin1String(journey.name);
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString &part) {
                return name.contains(part, Qt::CaseInsensitive);
            }))
            continue;
        QTemporaryDir shaderCache;
        const Walk first = walk(journey, shaderCache.path());
        if (first.finished) {
            std::printf("%s, shader cache empty: longest UI-thread pause %.0f ms, %d over 100 ms\n", journey.name,
                        first.longest.ms, first.over100);
            printWorst(name + QLatin1String(", shader cache empty"), first.longest);
        } else {
            std::printf("%s, shader cache empty: the walk did not finish\n", journey.name);
        }
        QList<double> longest, over100;
        Stall worst;
        int failed = 0;
        for (int run = 0; run < runs; ++run) {
            const Walk w = walk(journey, shaderCache.path());
            if (!w.finished) {
                ++failed;
                continue;
            }
            longest << w.longest.ms;
            over100 << w.over100;
            if (w.longest.ms > worst.ms)
                worst = w.longest;
        }
        printFigure(name + QLatin1String(": longest UI-thread pause"), longest, "ms");
        printFigure(name + QLatin1String(": pauses over 100 ms"), over100, "pauses");
        if (failed)
            std::printf("%s: %d of %d runs did not finish\n", journey.name, failed, runs);
        printWorst(name, worst);
        std::fflush(stdout);
    }
    return 0;
}
