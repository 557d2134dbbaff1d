// A library of 10,000 titles scrolled from top to bottom by a held Down in the real window:
// pages requested, frame times while scrolling, resident memory at the end. Each run is a
// process of its own; the same grid with placeholder pictures (no picture tags) is the floor.
#include "AppHarness.h"
#include "BenchStats.h"
#include "MediaServerFixture.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "main/MyApp.h"
#include "movies/LibraryGrid.h"
#include "movies/MovieHomePage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickView>
#include <QTest>

namespace {

constexpr int kTitles = 10000;
constexpr int kRepeatMs = 40; // X11's default auto-repeat rate

// The kernel gives VmRSS in kB, so "VmRSS: 204800 kB" becomes 204800 / 1024 = 200 MiB. An
// unreadable status file or a missing line gives 0.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double percentile(QList<double> samples, double p)
{
    if (samples.isEmpty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples.at(std::min<qsizetype>(samples.size() - 1, qsizetype(p * (samples.size() - 1) + 0.5)));
}

// One scroll in this process; prints its figures as one JSON line.
int runOnce(bool pictures)
{
    MediaServerFixture server;
    QList<MediaServerFixture::Title> titles = MediaServerFixture::films(kTitles);
    if (!pictures) {
        for (auto &title : titles)
            title.primaryTag.clear();
    }
    server.setLibraries({{"lib1", "Films", "movies", titles}});

    AppHarness app;
    if (!app.start())
        return 2;
    app.view()->findChild<MyApp *>()->context().open({"MovieHomePage", QVariant::fromValue(server.source())});
    auto *home = app.navigator()->topAs<MovieHomePage>();
    // The scroll must start from a grid that holds exactly 48 titles. If that count isn't seen
    // within 10 s, the run ends without a RESULT line, which runChild reports as a failure.
    if (!home || !QTest::qWaitFor([home] { return home->grid() && home->grid()->titles()->count() == 48; }, 10000))
        return 3;
    QTest::qWait(500);
    app.key(Qt::Key_Down); // into the grid
    QTest::qWait(300);

    QList<double> frames;
    QElapsedTimer frameClock;
    frameClock.start();
    // -1 marks that no frame has been seen yet. The first swap only sets the starting point, so n
    // swaps give n - 1 frame times.
    qint64 lastFrame = -1;
    QObject::connect(app.view(), &QQuickWindow::frameSwapped, app.view(), [&] {
        const qint64 now = frameClock.nsecsElapsed();
        if (lastFrame >= 0)
            frames.append((now - lastFrame) / 1e6);
        lastFrame = now;
    });

    // Sent straight to the window, since the auto-repeat flag has to be set by hand to look like a
    // held key.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Down, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(app.view(), &event);
    };
    QElapsedTimer held;
    held.start();
    send(QEvent::KeyPress, false);
    const auto atEnd = [&] {
        const QQuickItem *focus = app.focusItem();
        // Down moves through the first column of six, so the last stop is the first card of the
        // last row: 9999 - 9999 % 6 = 9996.
        return focus && focus->objectName() == QStringLiteral("movieCard%1").arg(kTitles - 1 - (kTitles - 1) % 6);
    };
    // 1666 row steps at 40 ms take at least about 67 s. The ten-minute limit ends a stuck scroll,
    // which still prints its figures, with reachedEnd false.
    while (!atEnd() && held.elapsed() < 10 * 60 * 1000) {
        QTest::qWait(kRepeatMs);
        // On X11 a held key repeats as release and press pairs, both flagged as auto-repeat. Only
        // the release after the loop is a real one.
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    // Read before the final wait, so that second isn't counted as scrolling.
    const double scrollMs = held.elapsed();
    QTest::qWait(1000); // the last pictures arrive

    int pages = 0;
    // Only requests with a StartIndex count as pages; others, such as those for pictures, are left
    // out.
    for (const auto &request : server.server().requests())
        pages += request.query.contains(QLatin1String("StartIndex=")) ? 1 : 0;
    QJsonArray frameArray;
    for (double f : frames)
        frameArray.append(f);
    const QJsonObject out{{"reachedEnd", atEnd()},
                          {"titles", home->grid()->titles()->count()},
                          {"pages", pages},
                          {"scrollMs", scrollMs},
                          {"frames", frameArray},
                          {"rssMiB", residentMiB()}};
    // Compact JSON stays on one line, and the RESULT prefix lets the parent find it among other
    // output.
    std::printf("RESULT %s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return 0;
}

// Gives nothing when the child outlasts 15 minutes or prints no RESULT line; the exit code isn't
// looked at. That limit must stay above runOnce's ten-minute scroll, or a slow run would lose its
// figures.
std::optional<QJsonObject> runChild(const QString &program, const QString &mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--run"), mode});
    if (!child.waitForFinished(15 * 60 * 1000))
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("RESULT "))
            return QJsonDocument::fromJson(line.mid(7)).object();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    // The parent starts this same executable with --run and a mode, and that child does one scroll
    // and exits.
    if (args.size() == 3 && args.at(1) == QLatin1String("--run"))
        return runOnce(args.at(2) == QLatin1String("pictures"));

    for (const QString mode : {"placeholders", "pictures"}) {
        const std::optional<QJsonObject> result = runChild(args.at(0), mode);
        if (!result) {
            std::printf("%s: the run failed\n", qPrintable(mode));
            return 1;
        }
        QList<double> frames;
        for (const QJsonValue &f : result->value("frames").toArray())
            frames.append(f.toDouble());
        const QString label = QStringLiteral("movie grid, %1 titles, held Down, %2").arg(kTitles).arg(mode);
        std::printf("%s: reached the end %s, %d titles loaded, %d pages requested, %.1f s\n", qPrintable(label),
                    result->value("reachedEnd").toBool() ? "yes" : "no", result->value("titles").toInt(),
                    result->value("pages").toInt(), result->value("scrollMs").toDouble() / 1000);
        printFigure(label + QStringLiteral(", frame time"), frames, "ms");
        std::printf("%s, frame time: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms (frames %lld)\n", qPrintable(label),
                    percentile(frames, 0.5), percentile(frames, 0.95), percentile(frames, 0.99),
                    static_cast<long long>(frames.size()));
        // A single sample, so median, min and max are the same number.
        printFigure(label + QStringLiteral(", resident memory at the end"), {result->value("rssMiB").toDouble()}, "MiB");
    }
    return 0;
}
