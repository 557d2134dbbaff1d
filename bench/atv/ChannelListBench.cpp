// Parse, store and read-back times of large channel lists, against a floor that only
// counts "#EXTINF" in the same bytes.
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "BenchStats.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const QString kDefaultGroup = QStringLiteral("Undefined Group");

// Collects one sample per run in run order, so the same position in two figures belongs to the
// same run.
struct Figure
{
    std::vector<double> values;
};

void print(const QString &name, const Figure &figure, const char *unit)
{
    printFigure(name, QList<double>(figure.values.begin(), figure.values.end()), unit);
}

// The work runs synchronously and hands its results out through captured references; 2,500,000 ns
// come back as 2.5.
double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Lines as public IPTV lists have them: tvg attributes, a logo address, a group, an option
// line on some entries, half of the names Chinese, and one entry in five a second address
// of a channel listed before.
QString generateM3u(int entries)
{
    static const char *const latinGroups[] = {"News", "Sports", "Movies", "Kids", "Music", "Documentary",
                                              "Entertainment", "Regional", "International", "Religious"};
    static const char *const chineseGroups[] = {"央视频道", "卫视频道", "地方频道", "体育频道", "电影频道",
                                                "少儿频道", "新闻频道", "纪录频道", "音乐频道", "港澳台"};
    static const char *const chineseNames[] = {"中央综合", "湖南卫视", "浙江卫视", "江苏卫视",
                                               "东方卫视", "北京卫视", "广东体育", "深圳卫视"};
    QString text = QStringLiteral("#EXTM3U x-tvg-url=\"http://epg.example.net/guide.xml.gz\"\n");
    // Reserves about 170 characters per entry up front, so that appending seldom has to regrow and
    // copy the text.
    text.reserve(qsizetype(entries) * 170);
    // After four fifths of the entries the numbering starts again from channel 0: with 20,000
    // entries there are 16,000 channels, and entry 16,000 is a second address of channel 0.
    const int distinct = entries * 4 / 5;
    for (int i = 0; i < entries; ++i) {
        const int channel = i % distinct;
        const bool chinese = channel % 2 == 1;
        // Halving the channel number gives an even Latin channel and the odd Chinese one after it
        // the same index. Channel 25 gets index 12, thus the third Chinese group name with the
        // suffix " 1".
        const int groupIndex = (channel / 2) % 40; // 40 groups per script, 80 in all
        const QString suffix = groupIndex >= 10 ? QStringLiteral(" %1").arg(groupIndex / 10) : QString();
        const QString group = QString::fromUtf8(chinese ? chineseGroups[groupIndex % 10] : latinGroups[groupIndex % 10]) + suffix;
        const QString name = chinese ? QString::fromUtf8(chineseNames[channel % 8]) + QString::number(channel)
                                     : QStringLiteral("TV %1").arg(channel);
        // The first arg() fills both %1; the three-argument call then fills %2, %3 and %4 in one
        // pass, so a percent sign in a name would not be taken for a placeholder. Only the
        // displayed name gets (HD), so a repeat may differ in it: of 20,000 entries, entry 0 shows
        // TV 0 (HD) and entry 16,000 TV 0.
        text += QStringLiteral("#EXTINF:-1 tvg-id=\"%1\" tvg-name=\"%2\" tvg-logo=\"http://logo.tv/%1.png\" "
                               "group-title=\"%3\",%2%4\n")
                    .arg(channel)
                    .arg(name, group, i % 3 == 0 ? QStringLiteral(" (HD)") : QString());
        if (i % 10 == 0)
            text += QStringLiteral("#EXTVLCOPT:http-user-agent=Mozilla/5.0\n");
        // Built from the entry number, not the channel number, so a repeated channel comes with an
        // address of its own.
        text += QStringLiteral("http://s%1.cdn.tv/live/%2.m3u8\n").arg(i % 7).arg(i);
    }
    return text;
}

// Hops from # to # with memchr and compares seven bytes at each; a tag counts wherever it stands,
// not only at the start of a line.
qsizetype countEntryTags(const QByteArray &utf8)
{
    static constexpr char tag[] = "#EXTINF";
    const char *p = utf8.constData();
    const char *const end = p + utf8.size();
    qsizetype count = 0;
    while (const void *hit = std::memchr(p, '#', size_t(end - p))) {
        p = static_cast<const char *>(hit);
        // The length test keeps memcmp inside the buffer when a # stands in the last six bytes.
        if (end - p >= 7 && std::memcmp(p, tag, 7) == 0)
            ++count;
        // Steps past this #, or memchr would find it again for ever; at the end the length is 0
        // and memchr returns null.
        ++p;
    }
    return count;
}

qsizetype channelCount(const QList<ChannelList> &groups)
{
    qsizetype n = 0;
    for (const ChannelList &group : groups)
        n += group.channels.size();
    return n;
}

// Measures one list size: the text is generated once, then each run adds one sample to each
// figure. A store that does not open or a read-back that differs ends the whole program with
// status 1.
void runSize(int entries, int runs, const QString &storeDir)
{
    const QString text = generateM3u(entries);
    const QByteArray utf8 = text.toUtf8();
    const double megabytes = double(utf8.size()) / 1e6;
    const QString label = QString::number(entries);
    std::printf("# %d entries: %.2f MB UTF-8, %lld #EXTINF\n", entries, megabytes,
                static_cast<long long>(countEntryTags(utf8)));

    QList<ChannelList> parsed = ChannelListParser::parse(text, kDefaultGroup); // warm-up
    std::printf("# %lld groups, %lld channels\n", static_cast<long long>(parsed.size()),
                static_cast<long long>(channelCount(parsed)));

    auto store = PreferenceStore::open(storeDir + QStringLiteral("/bench-%1.sqlite").arg(entries));
    if (!store) {
        std::fprintf(stderr, "cannot open store\n");
        std::exit(1);
    }
    Preferences prefs(store);
    const QString key = PrefKeys::cachedChannelLists;

    Figure parse, throughput, floor, ratio, parseStore, serialize, protect, write, readBack, readDecrypt, readJson,
        readQJson;
    // Volatile, so the compiler has to keep the tag count, whose result nothing else uses.
    volatile qsizetype sink = 0;
    for (int run = 0; run < runs; ++run) {
        qsizetype tags = 0;
        const double floorMs = millisecondsOf([&] { tags = countEntryTags(utf8); });
        sink = sink + tags;
        floor.values.push_back(floorMs);

        parsed.clear(); // the previous result is not freed inside the timing
        const double parseMs = millisecondsOf([&] { parsed = ChannelListParser::parse(text, kDefaultGroup); });
        parse.values.push_back(parseMs);
        // Rated by the UTF-8 size although the parser takes the QString: 3 MB in 20 ms are 150
        // MB/s.
        throughput.values.push_back(megabytes / (parseMs / 1e3));
        ratio.values.push_back(parseMs / floorMs);

        parsed.clear();
        parseStore.values.push_back(millisecondsOf([&] {
            parsed = ChannelListParser::parse(text, kDefaultGroup);
            ChannelListStore::saveGroups(prefs, key, parsed);
            store->flush();
        }));

        // The same step in its parts.
        QString json;
        QString stored;
        serialize.values.push_back(millisecondsOf([&] { json = ChannelList::listToJsonText(parsed); }));
        protect.values.push_back(millisecondsOf([&] { stored = aesEncode(json); }));
        write.values.push_back(millisecondsOf([&] {
            // Writes text that is already encoded, so encoding stays out of this figure. It
            // replaces what saveGroups() put under the key, and the reads below get this value.
            prefs.setRaw(key, stored);
            store->flush();
        }));

        QList<ChannelList> loaded;
        readBack.values.push_back(millisecondsOf([&] { loaded = ChannelListStore::loadGroups(prefs, key); }));
        // The timings mean something only if nothing is lost on the way, so a difference between
        // the loaded and the parsed groups stops the bench.
        if (loaded != parsed) {
            std::fprintf(stderr, "read back differs from the parse result\n");
            std::exit(1);
        }
        loaded.clear();
        QString plain;
        readDecrypt.values.push_back(millisecondsOf([&] { plain = prefs.getProtected(key); }));
        readJson.values.push_back(millisecondsOf([&] { loaded = *ChannelList::listFromJsonText(plain); }));
        loaded.clear();
        readQJson.values.push_back(millisecondsOf([&] {
            const QJsonArray array = QJsonDocument::fromJson(plain.toUtf8()).array();
            for (const QJsonValue &value : array)
                loaded.append(ChannelList::fromJson(value.toObject()));
        }));
        loaded.clear();
    }
    const QString plain = prefs.getProtected(key);
    std::printf("# stored JSON %.2f MB, protected %.2f MB\n", double(plain.toUtf8().size()) / 1e6,
                double(prefs.getRaw(key)->size()) / 1e6);

    print(QStringLiteral("parse %1").arg(label), parse, "ms");
    print(QStringLiteral("parse throughput %1").arg(label), throughput, "MB/s");
    print(QStringLiteral("floor count #EXTINF %1").arg(label), floor, "ms");
    print(QStringLiteral("parse/floor ratio %1").arg(label), ratio, "x");
    print(QStringLiteral("parse+store %1").arg(label), parseStore, "ms");
    print(QStringLiteral("store: JSON text %1").arg(label), serialize, "ms");
    print(QStringLiteral("store: aesEncode %1").arg(label), protect, "ms");
    print(QStringLiteral("store: write+flush %1").arg(label), write, "ms");
    print(QStringLiteral("read back %1").arg(label), readBack, "ms");
    print(QStringLiteral("read back: getProtected %1").arg(label), readDecrypt, "ms");
    print(QStringLiteral("read back: JSON to records %1").arg(label), readJson, "ms");
    print(QStringLiteral("read back: QJsonDocument to records (comparison) %1").arg(label), readQJson, "ms");
}

} // namespace

// Arguments: [runs] [entries ...]
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? args.at(1).toInt() : 15;
    // Stores go under TANDREL_BENCH_DIR if it is set, which lets the write figures be taken on a
    // chosen disk; the directory is removed when main returns.
    QTemporaryDir dir(qEnvironmentVariable("TANDREL_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/tandrel-bench-XXXXXX"));
    if (!dir.isValid())
        return 1;
    QList<int> sizes;
    for (qsizetype i = 2; i < args.size(); ++i)
        sizes.append(args.at(i).toInt());
    if (sizes.isEmpty())
        sizes = {20000, 100000};
    // Above 50,000 entries a third of the runs is made, but at least 3: the default 15 become 5
    // for 100,000 entries, and 6 would become 2 but are raised to 3.
    for (const int entries : sizes)
        runSize(entries, entries > 50000 ? std::max(3, runs / 3) : runs, dir.path());
    return 0;
}
