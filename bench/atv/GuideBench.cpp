// The programme guide at the size of a large real one: 2,000 channels, 640,000 programmes,
// about 320 MB of XML, written in both layouts guides use (every channel first, then the
// programmes; or each channel followed by its own programmes). Prints the read rate of
// both, the memory it costs at the peak, the longest pause of the UI thread while a refresh
// downloads and stores it, and the time to fill the channel menu's visible rows with what
// runs now.
#include "TestContext.h"
#include "TestHttpServer.h"

#include "atv/ChannelListStore.h"
#include "atv/LiveTvLibrary.h"
#include "atv/Menu.h"
#include "atv/guide/ChannelGuide.h"
#include "atv/guide/GuideLoader.h"
#include "atv/guide/GuideReader.h"
#include "atv/guide/GuideRefresh.h"
#include "atv/guide/GuideStore.h"
#include "common/Navigator.h"
#include "main/Scale.h"
#include "models/MyChannelList.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Clock.h"
#include "tool/PrefKeys.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchStats.h"

#include <algorithm>
#include <cstdio>

namespace {

// With 320 programmes each, 2,000 channels give the 640,000 programmes of the guide. The generated
// list and the channel groups use the same count, so each guide channel has a counterpart there.
constexpr int kChannels = 2000;
constexpr int kProgrammesPerChannel = 320;
constexpr qint64 kSlotMs = 10 * 60 * 1000; // 320 ten-minute slots: 53 h
constexpr int kRuns = 3;

// The guide and the channel list both take their ids from here, so they agree letter for letter:
// channel 7 is "channel7.example" in both.
QString channelId(int i)
{
    return QStringLiteral("channel%1.example").arg(i);
}

// The "+0000" is fixed text, so the digits must be formatted in UTC; local time would shift each
// programme by the zone's offset. Milliseconds are dropped: 0 gives "19700101000000 +0000".
QByteArray xmltvTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + " +0000";
}

enum class Layout { ChannelsFirst, EachChannelThenProgrammes };

// The display name "Channel 7" is also the name that listChannels and listText give channel 7, so
// a channel agrees by name as well as by id.
QByteArray channelElement(int c)
{
    return "  <channel id=\"" + channelId(c).toLatin1() + "\">\n    <display-name lang=\"en\">Channel " + QByteArray::number(c)
           + "</display-name>\n    <icon src=\"http://logos.example/" + QByteArray::number(c) + ".png\"/>\n  </channel>\n";
}

// One channel's programmes, back to back: each stop is the next one's start, so there is no gap in
// which nothing runs. The "&amp;" in the description gives the reader an entity to decode in each
// programme.
QByteArray programmesOf(int c, qint64 startMs)
{
    const QByteArray id = channelId(c).toLatin1();
    QByteArray chunk;
    for (int p = 0; p < kProgrammesPerChannel; ++p) {
        const qint64 start = startMs + p * kSlotMs;
        chunk += "  <programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(start + kSlotMs) + "\" channel=\"" + id + "\">\n"
                 "    <title lang=\"en\">Programme " + QByteArray::number(p) + " on channel " + QByteArray::number(c) + "</title>\n"
                 "    <sub-title lang=\"en\">Episode " + QByteArray::number(p % 24) + "</sub-title>\n"
                 "    <desc lang=\"en\">An evening of stories, news and music from near and far, told by the people who were "
                 "there; with a look at what the week brings &amp; the weather.</desc>\n"
                 "    <category lang=\"en\">Entertainment</category>\n"
                 "    <episode-num system=\"xmltv_ns\">1." + QByteArray::number(p) + ".</episode-num>\n"
                 "  </programme>\n";
    }
    return chunk;
}

// Written as it is generated: the bench keeps no copy of the guide in memory either.
void writeGuide(const QString &path, qint64 startMs, Layout layout)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n");
    // In this layout a reader has seen all 2,000 channels before the first programme. In the
    // other, the loop below writes each channel just ahead of its own 320 programmes.
    if (layout == Layout::ChannelsFirst) {
        for (int c = 0; c < kChannels; ++c)
            file.write(channelElement(c));
    }
    for (int c = 0; c < kChannels; ++c) {
        if (layout == Layout::EachChannelThenProgrammes)
            file.write(channelElement(c));
        file.write(programmesOf(c, startMs));
    }
    file.write("</tv>\n");
}

QList<ListChannel> listChannels()
{
    QList<ListChannel> channels;
    for (int c = 0; c < kChannels; ++c)
        channels.append({QStringLiteral("Channel %1").arg(c), channelId(c), {}, 0});
    return channels;
}

// The first arg fills %1 with the id, the second fills both places of %2 with the number. Channel
// 5 gets tvg-id "channel5.example", the name "Channel 5" and an address ending in "/5".
QString listText(const QString &guideUrl)
{
    QString text = QStringLiteral("#EXTM3U x-tvg-url=\"%1\"\n").arg(guideUrl);
    for (int c = 0; c < kChannels; ++c)
        text += QStringLiteral("#EXTINF:-1 tvg-id=\"%1\" group-title=\"All\",Channel %2\nhttp://127.0.0.1:9/%2\n").arg(channelId(c)).arg(c);
    return text;
}

// VmHWM is the highest resident size the process has reached so far and does not fall when memory
// is freed, hence a new process for each measurement. Gives -1 when the line is absent.
qint64 peakRssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // The whole file is read at once because files under /proc report a size of 0, so a loop that
    // asks for the end first would stop before the first line.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Child mode: the same program reads the guide (or not) and reports its peak memory.
int peakChild(const QString &guide, const QString &store, qint64 now)
{
    // An empty guide path skips the reading, so the figure printed is what the program costs by
    // itself: the baseline that main subtracts.
    if (!guide.isEmpty()) {
        QFile file(guide);
        file.open(QIODevice::ReadOnly);
        GuideStore target(store);
        GuideLoader::load(file, listChannels(), now, target, {now, {}, {}, 0, 0});
    }
    // The number must be the only thing on standard output, since the parent converts all of it to
    // an integer.
    std::printf("%lld\n", static_cast<long long>(peakRssKiB()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Must come before anything is generated: a child that went on would write its own guides and
    // start children in turn. The empty path of the baseline child still counts as an argument, so
    // five are present in both cases.
    if (args.size() >= 5 && args.at(1) == u"--peak")
        return peakChild(args.at(2), args.at(3), args.at(4).toLongLong());

    QTemporaryDir dir;
    // Cache locations that Qt works out from here on lie inside the temporary directory and go
    // away with it, so this has to be set before any of them is asked for.
    qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString guidePath = dir.filePath(QStringLiteral("guide.xml"));
    const QString interleavedPath = dir.filePath(QStringLiteral("interleaved.xml"));
    // Starting two hours back puts twelve slots in the past, so the thirteenth (p = 12) begins at
    // now. The last one ends 51 h 20 min ahead, which leaves programmes running however long the
    // bench takes.
    writeGuide(guidePath, now - 2 * 3600'000LL, Layout::ChannelsFirst);
    writeGuide(interleavedPath, now - 2 * 3600'000LL, Layout::EachChannelThenProgrammes);
    const double megabytes = QFileInfo(guidePath).size() / 1e6;
    std::printf("guide: %d channels, %d programmes, %.1f MB (%.1f MB with each channel before its programmes)\n", kChannels,
                kChannels * kProgrammesPerChannel, megabytes, QFileInfo(interleavedPath).size() / 1e6);

    // Read alone, and read and stored (the 48 h window keeps most of it), in both layouts.
    const auto measure = [&](const QString &path, const char *label) {
        // Decimal megabytes of the XML file. Both rates divide this same size by their own time,
        // so they can be compared directly.
        const double size = QFileInfo(path).size() / 1e6;
        QList<double> readRates, loadRates;
        for (int run = 0; run < kRuns; ++run) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            qint64 programmes = 0;
            GuideReader reader;
            GuideReader::Handlers handlers;
            // Accepting each channel makes the read rate cover the handing over of all programmes;
            // the handler only counts them, so no storing is timed here.
            handlers.wants = [](const QString &) { return true; };
            handlers.programme = [&programmes](const QString &, const GuideProgramme &) { ++programmes; };
            QElapsedTimer timer;
            timer.start();
            reader.read(file, handlers);
            readRates.append(size / (timer.nsecsElapsed() / 1e9));

            QFile again(path);
            again.open(QIODevice::ReadOnly);
            const QString storePath = dir.filePath(QStringLiteral("load%1.sqlite").arg(run));
            // The second call of measure reuses the names load0 to load2. SQLite may keep data in
            // the -wal and -shm files beside the database, so all three go, and before the store
            // is opened.
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(storePath + QLatin1String(suffix));
            GuideStore store(storePath);
            // Restarted after the store is open, so only the load is timed and not the opening of
            // the database.
            timer.restart();
            const GuideLoader::Result result = GuideLoader::load(again, listChannels(), now, store, {now, {}, {}, 0, 0});
            loadRates.append(size / (timer.nsecsElapsed() / 1e9));
            if (run == 0)
                std::printf("stored%s: %lld programmes of %d channels\n", label, static_cast<long long>(result.programmes),
                            result.matchedChannels);
        }
        printFigure(QStringLiteral("guide read rate") + QLatin1String(label), readRates, "MB/s");
        printFigure(QStringLiteral("guide read and store rate") + QLatin1String(label), loadRates, "MB/s");
        // Sorted only after the figures are printed. The middle of three runs, index 1, is the
        // median, which one slow run cannot pull away.
        std::sort(loadRates.begin(), loadRates.end());
        return loadRates.at(loadRates.size() / 2);
    };
    const double channelsFirst = measure(guidePath, "");
    const double interleaved = measure(interleavedPath, ", each channel followed by its programmes");
    // Above 1 means that channels first is the faster layout: 60 MB/s against 40 MB/s prints 1.50.
    std::printf("read and store, channels first over each channel followed by its programmes: %.2f times\n", channelsFirst / interleaved);
    QFile::remove(interleavedPath);

    // Peak resident memory of the same program with and without reading the guide.
    QList<double> extra;
    // Both children of a run get the same store path, but the one without a guide never opens it,
    // so the reading child starts with a new file.
    for (int run = 0; run < kRuns; ++run) {
        const auto peakOf = [&](const QString &guide) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--peak"), guide, dir.filePath(QStringLiteral("peak%1.sqlite").arg(run)), QString::number(now)});
            child.waitForFinished(600'000);
            return child.readAllStandardOutput().trimmed().toLongLong();
        };
        const qint64 without = peakOf(QString());
        const qint64 with = peakOf(guidePath);
        // The children report KiB: 61,440 KiB more with the guide is 60 MiB.
        extra.append((with - without) / 1024.0);
    }
    printFigure(QStringLiteral("peak resident memory above no guide"), extra, "MiB");

    // A refresh as the player runs it: the list names the guide, a local server serves it.
    TestHttpServer server;
    TestHttpServer::Answer answer;
    answer.filePath = guidePath;
    server.setAnswer(QStringLiteral("/guide.xml"), answer);
    Preferences prefs(PreferenceStore::open(dir.filePath(QStringLiteral("p.sqlite"))));
    const MyChannelList source{QStringLiteral("List"), server.url(QStringLiteral("/list.m3u")).toString(), QStringLiteral("url")};
    // The guide's address stands in the header of the list's text. That text is stored directly,
    // so the server needs an answer only for the guide.
    const QString text = listText(server.url(QStringLiteral("/guide.xml")).toString());
    ChannelListStore::saveLoadedList(prefs, {}, source, ChannelListStore::protectText(text));
    QList<ChannelList> groups{{QStringLiteral("All"), {}}};
    for (int c = 0; c < kChannels; ++c)
        groups[0].channels.append(Channel{QStringLiteral("Channel %1").arg(c), QStringLiteral("All"), {QStringLiteral("http://127.0.0.1:9/%1").arg(c)}});

    LiveTvLibrary library(prefs, nullptr);
    QList<double> stalls, refreshSeconds;
    for (int run = 0; run < kRuns; ++run) {
        // Clears what the previous run stored before GuideRefresh is created, so that each run has
        // the whole guide to download and store again.
        QFile::remove(GuideStore::defaultPath());
        QFile::remove(GuideStore::defaultPath() + QStringLiteral("-wal"));
        QFile::remove(GuideStore::defaultPath() + QStringLiteral("-shm"));
        GuideRefresh refresh(&library, Clock::system(), GuideStore::defaultPath());
        // Created before the refresh starts, so the signal is recorded from the beginning. Its
        // wait further down runs the event loop that the ticker needs.
        QSignalSpy finished(&refresh, &GuideRefresh::finished);
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The time between two ticks is about 10 ms on an idle thread. If something holds the
            // thread for 80 ms, the next tick comes late and at least 80 is recorded, so the
            // result includes the timer's own interval.
            longest = qMax(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        QElapsedTimer total;
        total.start();
        sinceTick.start();
        ticker.start();
        refresh.refreshIfDue(groups);
        finished.wait(900'000);
        ticker.stop();
        stalls.append(longest);
        refreshSeconds.append(total.nsecsElapsed() / 1e9);
    }
    printFigure(QStringLiteral("refresh (download, read, store) time"), refreshSeconds, "s");
    printFigure(QStringLiteral("longest UI-thread pause during a refresh"), stalls, "ms");
    // The same timer for as long with no refresh: what the machine's other load alone costs.
    QList<double> idleStalls;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = qMax(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        sinceTick.start();
        ticker.start();
        QEventLoop wait;
        // Run by run as long as the matching refresh: 12.5 s becomes 12,500 ms. A longer wait
        // would have more chances of a long pause and would not compare fairly.
        QTimer::singleShot(int(refreshSeconds.value(run) * 1000), &wait, &QEventLoop::quit);
        wait.exec();
        idleStalls.append(longest);
    }
    printFigure(QStringLiteral("longest UI-thread pause with no refresh, as long"), idleStalls, "ms");

    // The channel menu opened on the 1,000-channel group, every visible row with what runs now.
    Navigator navigator;
    // The guide from the last refresh is still on disk here, because the loop above removes it
    // only at the start of a run.
    ScreenContext context = testContext(prefs, &navigator);
    const double rowHeight = Scale::instance().sp(36);
    // The cast cuts off the fraction and the 1 adds the partly visible row: a height of 15.4 rows
    // gives 16.
    const int visibleRows = int(Scale::instance().designHeight() * Scale::instance().hu() / rowHeight) + 1;
    QList<double> fills;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Building the menu is part of the timed work. The focus moves from row 500 to 508 over
        // the runs, so no two runs ask for the same set of rows.
        Menu menu(context, ChannelLineup(groups), 1, 500 + run);
        int shown = 0;
        // Half of the rows on each side of the focused one, which is included: with 16 visible
        // rows the first run asks for 492 to 508. That stays well inside the 2,000 channels.
        for (int row = 500 + run - visibleRows / 2; row < 500 + run + visibleRows / 2 + 1; ++row)
            shown += !menu.nowTitle(row).isEmpty();
        // Taken before the line is printed, so the first run is not charged for the output.
        fills.append(timer.nsecsElapsed() / 1e6);
        if (run == 0)
            std::printf("menu: %d visible rows, %d with a programme now, focused: %s\n", visibleRows, shown,
                        qPrintable(menu.focusedNowNext()->nowTitle()));
    }
    printFigure(QStringLiteral("channel menu visible rows filled with now/next"), fills, "ms");
    return 0;
}
