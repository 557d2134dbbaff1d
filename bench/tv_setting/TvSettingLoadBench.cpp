// Loading a 100,000-entry channel list from the TV settings screen: the whole load, and
// the longest time the UI thread went without turning its event loop meanwhile. For
// comparison, the time the parse alone takes when run on the calling thread.
#include "BenchStats.h"
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "atv/LiveTvLibrary.h"
#include "atv/TvSettingPage.h"
#include "common/Navigator.h"
#include "global/Global.h"
#include "tool/EventBus.h"
#include "tool/Toast.h"
#include "main/Language.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Lies beneath the settings page, so the stack drops from depth 2 to 1 when that page leaves,
// which is what ends the wait in main().
class Bottom : public Screen
{
public:
    explicit Bottom(const ScreenContext &context) : Screen(context, QStringLiteral("none.qml")) {}
};

// Entry i goes into group i % 200, so neighbouring entries never share a group: entry 199 is in
// Group 199 and entry 200 is back in Group 0. With 100,000 entries that makes 200 groups of 500.
QByteArray m3uOf(int entries)
{
    QByteArray text = "#EXTM3U\n";
    text.reserve(entries * 90);
    for (int i = 0; i < entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "#EXTINF:-1 tvg-id=\"c" + n + "\" group-title=\"Group " + QByteArray::number(i % 200) + "\",Channel " + n +
                " (HD)\nhttp://stream.example/live/" + n + ".m3u8\n";
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    Global::setStorePathForTesting(dir.filePath("p.sqlite"));
    Global::_getShardpreferences();
    Language::apply(false);

    const int entries = 100000;
    const QByteArray text = m3uOf(entries);
    QFile file(dir.filePath("big.m3u"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();
    // The only source saved, hence index 0 in the _changeChannelList() call below.
    ChannelListStore::saveSources(Global::pref, {{"big", file.fileName(), "file"}});

    QList<double> loads;
    QList<double> stalls;
    QList<double> parses;
    for (int run = 0; run < 5; ++run) {
        // Navigator, library and page are new for each run, while Global::pref is shared by all
        // five.
        Navigator nav;
        ScreenContext context{Global::pref, nullptr, {}, &EventBus::instance(), &nav, &Toast::instance()};
        context.liveTvLibrary = std::make_shared<LiveTvLibrary>(Global::pref, &EventBus::instance());
        nav.push(new Bottom(context));
        QPointer<TvSettingPage> page = new TvSettingPage(context, QStringLiteral("menu"));
        nav.push(page);

        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticker;
        // A zero-interval timer fires on each turn of the event loop, so the gap between two ticks
        // is how long the thread was kept from turning it. Ticks at 0, 2 and 45 ms give a longest
        // gap of 43 ms.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        ticker.start(0);
        QElapsedTimer total;
        total.start();
        // Started just before the call, so work done inside _changeChannelList() itself counts
        // towards the first gap.
        sinceTick.start();
        page->_changeChannelList(0);
        while (nav.depth() > 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The loop can end before another tick comes; without this, a stall in the last turn would
        // go unrecorded.
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        loads << total.nsecsElapsed() / 1e6;
        stalls << longest;

        // Decoded before the clock starts, so the figure covers parsing alone.
        const QString copy = QString::fromUtf8(text);
        QElapsedTimer parse;
        parse.start();
        const auto groups = ChannelListParser::parse(copy, Language::defaultGroupName());
        parses << parse.nsecsElapsed() / 1e6;
        // Matches the i % 200 in m3uOf(); any other count means the list was not parsed as
        // written, and the timings are abandoned.
        if (groups.size() != 200)
            return 2;
    }
    printFigure("load 100000 channels from the settings screen", loads, "ms");
    printFigure("longest UI-thread stall while loading 100000 channels", stalls, "ms");
    printFigure("parse of the same 100000 channels on the calling thread", parses, "ms");
    Global::setStorePathForTesting(QString());
    return 0;
}
