// The real program walked by X11 keys through Live TV, a local folder, WebDAV, a media server
// (the test fixture) and the music showcase: the end-to-end journeys, run with the stall
// trace on. For each journey: the longest pause of the UI thread after the home screen
// showed (median over runs), the pauses over 100 ms, and what the UI thread was doing in the
// longest one (its stack, sampled during the pause). Goal: none over 100 ms.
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

struct Stall
{
    double ms = 0;
    QStringList stack;
};

QList<Stall> readStalls(const QString &log)
{
    QList<Stall> stalls;
    static const QRegularExpression stallLine(QStringLiteral("^stall: (\\d+) ms$"));
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = stallLine.match(line); m.hasMatch())
            stalls.append(Stall{m.captured(1).toDouble(), {}});
        else if (line.startsWith(QLatin1String("stall-stack: ")) && !stalls.isEmpty())
            stalls.last().stack.append(line.mid(13));
    }
    return stalls;
}

// The frames worth reading: past the event loop's own plumbing, at most a dozen.
QStringList readable(const QStringList &stack)
{
    QStringList kept;
    for (const QString &frame : stack) {
        if (frame.contains(QLatin1String("libc.so")) || frame.contains(QLatin1String("[0x")))
            continue;
        kept.append(frame);
        if (kept.size() == 12)
            break;
    }
    return kept;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("TANDREL_BENCH_RUNS") : 3;
    const Journey journeys[] = {{"Live TV", JOURNEY_LIVE_TV},
                                {"local folder", JOURNEY_LOCAL_FOLDER},
                                {"WebDAV", JOURNEY_WEBDAV},
                                {"media server", JOURNEY_MEDIA_SERVER},
                                {"music showcase", JOURNEY_MUSIC}};
    for (const Journey &journey : journeys) {
        QList<double> longest, over100;
        Stall worst;
        int failed = 0;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir dir;
            const QString logPath = dir.filePath(QStringLiteral("journey.log"));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TANDREL_STALL_TRACE", "1");
            env.insert("TANDREL_JOURNEY_LOG", logPath);
            env.insert("QT_QUICK_BACKEND", QString());
            env.insert("LIBGL_ALWAYS_SOFTWARE", "1");
            env.insert("QT_LOGGING_RULES", "tandrel.*.debug=false");
            QProcess proc;
            proc.setProcessEnvironment(env);
            proc.setProcessChannelMode(QProcess::MergedChannels);
            proc.start(QStringLiteral("xvfb-run"), {"-a", "-s", "-screen 0 1920x1080x24", QString::fromUtf8(journey.binary)});
            if (!proc.waitForFinished(900000) || proc.exitCode() != 0) {
                ++failed; // a journey that did not finish says nothing about its pauses
                proc.kill();
                proc.waitForFinished();
                continue;
            }
            QFile file(logPath);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QList<Stall> stalls = readStalls(QString::fromUtf8(file.readAll()));
            Stall longestHere;
            int count = 0;
            for (const Stall &stall : stalls) {
                count += stall.ms > 100;
                if (stall.ms > longestHere.ms)
                    longestHere = stall;
            }
            longest << longestHere.ms;
            over100 << count;
            if (longestHere.ms > worst.ms)
                worst = longestHere;
        }
        printFigure(QStringLiteral("%1: longest UI-thread pause").arg(QLatin1String(journey.name)), longest, "ms");
        printFigure(QStringLiteral("%1: pauses over 100 ms").arg(QLatin1String(journey.name)), over100, "pauses");
        if (failed)
            std::printf("%s: %d of %d runs did not finish\n", journey.name, failed, runs);
        if (worst.ms > 0) {
            std::printf("%s: the longest pause (%.0f ms) was in:\n", journey.name, worst.ms);
            const QStringList frames = readable(worst.stack);
            if (frames.isEmpty())
                std::printf("    (no sample taken during it)\n");
            for (const QString &frame : frames)
                std::printf("    %s\n", qPrintable(frame));
        }
        std::fflush(stdout);
    }
    return 0;
}
