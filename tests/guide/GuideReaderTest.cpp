/*
 * Tests the path of a TV guide from raw bytes to the stored "now and next". GuideReader turns
 * plain or gzipped XMLTV into channels and programmes, ChannelMatcher ties guide channels to those
 * of a playlist, and GuideLoader writes the matching programmes near the current time into
 * GuideStore. The tests check each stage alone and then the whole chain, mostly on one generated
 * guide with fixed times. Many of them feed damaged or oversized data, which must be refused with
 * a reason and must leave an already stored guide untouched.
 */
#include "GuideFixture.h"

#include "atv/guide/ChannelMatcher.h"
#include "atv/guide/GuideLoader.h"
#include "atv/guide/GuideReader.h"
#include "atv/guide/GuideStore.h"
#include "atv/guide/ListChannelTags.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sqlite3.h>

using namespace GuideFixture;

namespace {

// Ten minutes into the half-hour slot that starts at kBase, so slot 0 is running and slot 1 comes
// next.
const qint64 kNow = QDateTime(QDate(2026, 12, 16), QTime(12, 10), Qt::UTC).toMSecsSinceEpoch();
const qint64 kBase = QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();

// The last entry has no counterpart in kList. It shows that unmatched guide channels are dropped.
const QList<FixtureGuideChannel> kGuideChannels = {
    {QStringLiteral("news.uk"), QStringLiteral("World News")},
    {QStringLiteral("sport"), QStringLiteral("Sport HD")},
    {QStringLiteral("films"), QStringLiteral("Movies")},
    {QStringLiteral("elsewhere"), QStringLiteral("Not In The List")},
};

// Declares each guide channel with its id and a single display name, in the order of the table.
void addFixtureChannels(ChannelMatcher &matcher)
{
    for (const FixtureGuideChannel &channel : kGuideChannels)
        matcher.addGuideChannel({channel.id, {channel.displayName}});
}

// Matched by tvg-id (another case), by its name (underscore for space), by tvg-name with a
// shift, and one the guide does not carry.
const QString kList = QStringLiteral("#EXTM3U x-tvg-url=\"http://a/guide.xml.gz,http://b/g.xml\" url-tvg=\"http://a/guide.xml.gz\"\n"
                                     "#EXTINF:-1 tvg-id=\"NEWS.UK\" group-title=\"News\",News One (HD)\nhttp://s/1\n"
                                     "#EXTINF:-1 group-title=\"Sport\",Sport_HD\nhttp://s/2\n"
                                     "#EXTINF:-1 tvg-name=\"movies\" tvg-shift=\"-1.5\",Film\nhttp://s/3\n"
                                     "#EXTINF:-1 tvg-id=\"nowhere\",Quiet\nhttp://s/4\n");

// The order of the names fixes the indexes that the matcher tests expect: 0 is "News One", 1
// "Sport_HD", 2 "Film" and 3 "Quiet".
QList<ListChannel> listChannels()
{
    return ListChannelTags::read(kList).channelsNamed({QStringLiteral("News One"), QStringLiteral("Sport_HD"),
                                                      QStringLiteral("Film"), QStringLiteral("Quiet")});
}

// Keeps what a read handed out: channels as "id=name", with several names joined by a bar, and
// programmes grouped by channel id.
struct ReadCount
{
    QStringList channels;
    QHash<QString, QList<GuideProgramme>> programmes;
};

// Reads the bytes through GuideReader and collects everything it hands out, including what came
// before a failure. That lets the damage tests check that reading had got under way.
ReadCount readAll(const QByteArray &data, bool *ok, QString *error = nullptr)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    ReadCount count;
    GuideReader reader;
    GuideReader::Handlers handlers;
    handlers.channel = [&](const GuideChannel &channel) { count.channels.append(channel.id + u'=' + channel.displayNames.join(u'|')); };
    // Refuses one channel's programmes. The channel itself is still reported, so a full guide
    // gives four channels but programmes for only three.
    handlers.wants = [](const QString &id) { return id != u"elsewhere"; };
    handlers.programme = [&](const QString &id, const GuideProgramme &programme) { count.programmes[id].append(programme); };
    *ok = reader.read(buffer, handlers);
    if (error)
        *error = reader.errorString();
    return count;
}

// Hands its data out in two reads, split where the test says, as a pipe or socket may.
class SplitDevice : public QIODevice
{
public:
    // Opens itself, so a test can pass it to the reader at once. A split of n means that no single
    // read crosses byte n.
    SplitDevice(QByteArray data, qsizetype split) : m_data(std::move(data)), m_split(split) { open(QIODevice::ReadOnly); }
    // Being sequential, the device cannot be sought, so a reader has to work strictly forwards, as
    // with a network stream.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *into, qint64 max) override
    {
        // Gives out at most the rest of the current part. With 1000 bytes split at 996, a large
        // request gets 996 bytes, the next one 4, and after that 0.
        const qint64 count = std::min<qint64>(max, (m_at < m_split ? m_split : m_data.size()) - m_at);
        std::memcpy(into, m_data.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qsizetype m_split;
    qsizetype m_at = 0;
};

// "<tv>", 200 MB of empty elements and "</tv>", deflated piece by piece.
QByteArray gzipBomb()
{
    // Zeroing the structure also leaves the allocator pointers null, which makes zlib use its own
    // defaults.
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of its own
    // format.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray block;
    // Four bytes at a time reach exactly 1,048,576, so the block ends on a whole element and can
    // be repeated without breaking the XML.
    while (block.size() < (1 << 20))
        block += "<a/>";
    const QByteArray head = "<tv>";
    const QByteArray tail = "</tv>";
    // Pass 0 writes the opening tag, passes 1 to 200 the same block, and pass 201 the closing tag.
    // The uncompressed document therefore never exists in memory.
    for (int i = 0; i <= 201; ++i) {
        const QByteArray &in = i == 0 ? head : i == 201 ? tail : block;
        // The cast is needed because next_in may be declared without const; deflate only reads the
        // input.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(in.size());
        // A completely filled buffer means that more output may be waiting, so deflate is called
        // again until it leaves some room.
        do {
            char buffer[65536];
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            // Z_FINISH belongs to the last piece only: it ends the stream and writes the trailer,
            // after which no more input can follow.
            deflate(&stream, i == 201 ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

} // namespace

class GuideReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a time text with its UTC milliseconds, or with -1 where the text must be
    // refused. An offset is subtracted to reach UTC: 13:30 at +0130 and 07:00 at -0500 are both
    // noon.
    void parsesTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        const qint64 noon = QDateTime(QDate(2024, 1, 5), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("utc") << "20240105120000 +0000" << noon;
        QTest::newRow("no zone is utc") << "20240105120000" << noon;
        QTest::newRow("east of utc") << "20240105133000 +0130" << noon;
        QTest::newRow("west of utc") << "20240105070000 -0500" << noon;
        QTest::newRow("minutes only") << "202401051200 +0000" << noon;
        // Without a time the day starts at midnight, which is noon less 12 hours, or 43,200,000
        // ms.
        QTest::newRow("date only") << "20240105" << noon - 12 * 3600'000LL;
        QTest::newRow("leap day") << "20240229000000 +0000" << QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        // 2023 is not a leap year. The day must be refused and not rolled over to 1 March.
        QTest::newRow("no such day") << "20230229000000 +0000" << qint64(-1);
        QTest::newRow("hour 24") << "20240105240000 +0000" << qint64(-1);
        // Four digits without a sign are no offset. Taking them for one, or ignoring them, would
        // give a wrong time without notice.
        QTest::newRow("broken zone") << "20240105120000 0100" << qint64(-1);
        QTest::newRow("letters") << "2024O105120000" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // The DTD's own example, and the partial forms it allows: what is missing is zero,
        // or the first of its period.
        const qint64 dtd = QDateTime(QDate(2000, 7, 28), QTime(16, 33), Qt::UTC).toMSecsSinceEpoch();
        // BST is one hour ahead of UTC, so 17:33 becomes 16:33. The rows below reach the same
        // instant from CEST, two hours ahead, and EDT, four hours behind.
        QTest::newRow("named zone BST") << "200007281733 BST" << dtd;
        QTest::newRow("named zone in small letters") << "200007281733 bst" << dtd;
        QTest::newRow("named zone CEST") << "20000728183300 CEST" << dtd;
        QTest::newRow("named zone EDT") << "200007281233 EDT" << dtd;
        QTest::newRow("named zone GMT") << "200007281633 GMT" << dtd;
        QTest::newRow("offset without a space") << "200007281733+0100" << dtd;
        // Missing minutes are zero and no zone means UTC, so this is 17:00, which is 27 minutes
        // after 16:33.
        QTest::newRow("hours only") << "2000072817" << dtd + 27 * 60'000LL;
        QTest::newRow("year and month") << "200007" << QDateTime(QDate(2000, 7, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("year only") << "2000 +0000" << QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        // The lone digit after the space is neither a pair of minutes nor a zone, so the whole
        // text is refused.
        QTest::newRow("odd digit count") << "2000072817 3" << qint64(-1);
        QTest::newRow("month 13") << "200013" << qint64(-1);
        // A name that means different offsets in different places is not guessed at.
        QTest::newRow("ambiguous zone CST") << "200007281733 CST" << qint64(-1);
        // An unknown name is refused and not taken for UTC, which would shift the programme
        // unnoticed.
        QTest::newRow("unknown zone") << "200007281733 XYZ" << qint64(-1);
    }
    void parsesTimes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(GuideReader::parseTime(text), expected);
    }

    // The same guide plain and compressed reads the same; programmes of unwanted channels
    // are not handed out.
    void readsPlainAndGzip()
    {
        const QByteArray plain = xmltv(kGuideChannels, kBase);
        bool plainOk = false, gzipOk = false;
        const ReadCount fromPlain = readAll(plain, &plainOk);
        const ReadCount fromGzip = readAll(gzip(plain), &gzipOk);
        QVERIFY(plainOk);
        QVERIFY(gzipOk);
        // All four channels are reported, including the one whose programmes are refused by the
        // wants handler.
        QCOMPARE(fromPlain.channels.size(), 4);
        QCOMPARE(fromPlain.channels.first(), QStringLiteral("news.uk=World News"));
        QVERIFY(!fromPlain.programmes.contains(QStringLiteral("elsewhere")));
        QCOMPARE(fromPlain.programmes.value(QStringLiteral("sport")).size(), kSlotsBefore + kSlotsAfter);
        // The fixture also writes slots that come before the base time, so the one starting at
        // kBase is found at index kSlotsBefore.
        const GuideProgramme first = fromPlain.programmes.value(QStringLiteral("sport")).at(kSlotsBefore);
        QCOMPARE(first.startMs, kBase);
        QCOMPARE(first.stopMs, kBase + kSlotMs);
        QCOMPARE(first.title, QStringLiteral("sport 0"));
        // An ampersand has to be escaped in XML, so this also shows that the reader returns
        // decoded text.
        QCOMPARE(first.description, QStringLiteral("About & around 0"));
        QCOMPARE(fromGzip.channels, fromPlain.channels);
        QCOMPARE(fromGzip.programmes, fromPlain.programmes);
    }

    // Separates data that is no guide from a guide without content: an empty "tv" element is
    // valid, while an empty download is an error.
    void refusesWhatIsNoGuide_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("ok");
        QTest::newRow("html page") << QByteArray("<html><body>Not found</body></html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The length is given explicitly because the data starts with a zero byte, at which a
        // plain C string would end.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10) << false;
        QTest::newRow("gzip header only") << QByteArray("\x1f\x8b\x08\x00", 4) << false;
        QTest::newRow("empty guide") << QByteArray("<tv></tv>") << true;
    }
    void refusesWhatIsNoGuide()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, ok);
        bool read = false;
        QString error;
        readAll(data, &read, &error);
        QCOMPARE(read, ok);
        // The error text must be set exactly when reading fails, so a caller can show it without a
        // further check.
        QCOMPARE(error.isEmpty(), ok);
    }

    // Guides damaged in the ways real downloads are: each is refused with a reason, however
    // much was read before the damage.
    void refusesDamagedGuides_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Large enough that even packed it spans several pieces of reading.
        QList<FixtureGuideChannel> many = kGuideChannels;
        // Adds 300 channels to the usual four, each with its own programmes, to make the guide
        // long enough.
        for (int i = 0; i < 300; ++i)
            many.append({QStringLiteral("extra%1").arg(i), QStringLiteral("Extra %1").arg(i)});
        const QByteArray plain = xmltv(many, kBase);
        const QByteArray packed = gzip(plain);
        // Three characters into a "<title" tag, in the second half of the guide. A cut here breaks
        // the markup itself, after many programmes have been read.
        const qsizetype midProgramme = plain.indexOf("<title", plain.size() / 2) + 3;
        QTest::newRow("xml cut mid-programme") << plain.first(midProgramme);
        // The end tag has twelve characters, and one more is kept after it. The last programme is
        // complete, so only the missing closing "tv" tag reveals the cut.
        QTest::newRow("xml cut after a programme") << plain.first(plain.indexOf("</programme>", plain.size() / 2) + 13);
        QByteArray broken = plain;
        broken.insert(midProgramme, "<<");
        QTest::newRow("xml error part way") << broken;
        QTest::newRow("gzip cut in half") << packed.first(packed.size() / 2);
        // The gzip trailer takes eight bytes: a checksum and the uncompressed length. The XML is
        // complete here, so the reader must insist on a properly ended stream as well as a
        // complete document.
        QTest::newRow("gzip without its trailer") << packed.first(packed.size() - 8);
        QByteArray badCrc = packed;
        // The checksum fills the first four of the last eight bytes, and position size - 6 falls
        // inside it. XOR with a non-zero value is certain to change the byte.
        badCrc[badCrc.size() - 6] = char(badCrc[badCrc.size() - 6] ^ 0x5a);
        QTest::newRow("gzip with a wrong checksum") << badCrc;
        // Each half is a valid gzip member of its own. With the second one cut, reading must not
        // stop contentedly at the end of the first.
        const QByteArray firstHalf = gzip(plain.first(plain.size() / 2));
        const QByteArray secondHalf = gzip(plain.sliced(plain.size() / 2));
        QTest::newRow("second gzip member cut") << firstHalf + secondHalf.first(secondHalf.size() / 2);
    }
    void refusesDamagedGuides()
    {
        QFETCH(QByteArray, data);
        // Starts with the answer that would fail the test, so the reader's own result has to
        // change it.
        bool ok = true;
        QString error;
        const ReadCount count = readAll(data, &ok, &error);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QVERIFY(!count.channels.isEmpty()); // the damage came after a good start
    }

    // The document may end in one read and its gzip trailer come with the next.
    void readsAGzipTrailerThatComesLate()
    {
        const QByteArray packed = gzip(xmltv(kGuideChannels, kBase));
        // Four bytes from the end lies in the middle of the eight-byte trailer: the checksum comes
        // with the first part and the length with the second. A reader that stops at the closing
        // tag would call this download cut off.
        SplitDevice device(packed, packed.size() - 4);
        GuideReader reader;
        qint64 programmes = 0;
        // The channel handler is left unset, so the reader also has to work when nobody asks for
        // channels.
        GuideReader::Handlers handlers;
        handlers.wants = [](const QString &) { return true; };
        handlers.programme = [&programmes](const QString &, const GuideProgramme &) { ++programmes; };
        QVERIFY2(reader.read(device, handlers), qPrintable(reader.errorString()));
        // Every channel is wanted here, so the total is the number of channels times the slots of
        // each.
        QCOMPARE(programmes, qint64(kGuideChannels.size()) * (kSlotsBefore + kSlotsAfter));
    }

    // Two concatenated members read as one guide.
    void readsConcatenatedMembers()
    {
        const QByteArray plain = xmltv(kGuideChannels, kBase);
        bool ok = false;
        // The halves are cut by byte count and may part a tag. The XML parser must therefore carry
        // its state from one member into the next.
        const ReadCount count = readAll(gzip(plain.first(plain.size() / 2)) + gzip(plain.sliced(plain.size() / 2)), &ok);
        QVERIFY(ok);
        QCOMPARE(count.programmes.value(QStringLiteral("films")).size(), kSlotsBefore + kSlotsAfter);
    }

    // Outside data cannot make the reader hold more than a bounded amount: a text beyond
    // any programme's, and a gzip bomb, are refused.
    void refusesOversizedInput_data()
    {
        // One row is large as it arrives, with a single text of 3,145,728 characters. The other is
        // small when compressed and grows to about 200 MB, so a limit on the download size alone
        // would not catch it.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("3 MB title") << "<tv><programme start=\"20261216120000\" channel=\"sport\"><title>" + QByteArray(3 << 20, 'a')
                                          + "</title></programme></tv>";
        QTest::newRow("gzip bomb") << gzipBomb();
    }
    void refusesOversizedInput()
    {
        QFETCH(QByteArray, data);
        bool ok = true;
        QString error;
        readAll(data, &ok, &error);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
    }

    // A text gathered from many small pieces stops at the cap; the programme is kept.
    void capsCollectedText()
    {
        QByteArray pieces = "<tv><programme start=\"20261216120000\" channel=\"sport\"><title>";
        // Makes 800,000 characters in runs of 200, parted by comments so that the parser reports
        // them separately. No single run is long, so the limit has to apply to the collected text.
        for (int i = 0; i < 4000; ++i)
            pieces += QByteArray(200, 'b') + "<!-- -->";
        pieces += "</title></programme></tv>";
        bool ok = false;
        const ReadCount count = readAll(pieces, &ok);
        QVERIFY(ok);
        const QString title = count.programmes.value(QStringLiteral("sport")).value(0).title;
        QVERIFY(title.startsWith(QStringLiteral("bbbb")));
        // The text is cut at exactly the limit and, unlike the 3 MB title, does not make the guide
        // fail.
        QCOMPARE(title.size(), GuideReader::kMaxTextChars);
    }

    // Covers the tags a playlist may carry: guide addresses in its header line, and id, name and
    // time shift on each channel.
    void readsListTags()
    {
        const ListChannelTags tags = ListChannelTags::read(kList);
        // One attribute lists two addresses separated by a comma, and the other repeats the first.
        // The result keeps their order and drops the duplicate.
        QCOMPARE(tags.guideUrls, QStringList({QStringLiteral("http://a/guide.xml.gz"), QStringLiteral("http://b/g.xml")}));
        QCOMPARE(tags.byName.value(QStringLiteral("News One")).tvgId, QStringLiteral("NEWS.UK"));
        QCOMPARE(tags.byName.value(QStringLiteral("Film")).tvgName, QStringLiteral("movies"));
        // The shift is written in hours: -1.5 h is -90 minutes, or -5,400,000 ms.
        QCOMPARE(tags.byName.value(QStringLiteral("Film")).shiftMs, -90 * 60'000LL);
        // The longer name "x-tvg-id" contains the one searched for and comes first, so a plain
        // text search would return "a".
        QCOMPARE(ListChannelTags::attribute(u"#EXTINF:-1 x-tvg-id=\"a\" tvg-id=\"b\",N", u"tvg-id"), QStringLiteral("b"));
    }

    // Expected values are indexes into listChannels(); an empty list means that no playlist
    // channel takes this guide channel.
    void matchesChannels_data()
    {
        QTest::addColumn<QString>("guideId");
        QTest::addColumn<QList<int>>("listChannels");
        QTest::newRow("tvg-id, other case") << "news.uk" << QList<int>{0};
        QTest::newRow("name, underscore for space") << "sport" << QList<int>{1};
        QTest::newRow("tvg-name") << "films" << QList<int>{2};
        QTest::newRow("not in the list") << "elsewhere" << QList<int>{};
        // The guide never declares this id as a channel, as happens when only its programmes name
        // it. The id alone is enough to find "Quiet", in any letter case.
        QTest::newRow("undeclared id still matches tvg-id") << "Nowhere" << QList<int>{3};
    }
    void matchesChannels()
    {
        QFETCH(QString, guideId);
        QFETCH(QList<int>, listChannels);
        // The leading colons are needed: the local variable created by QFETCH has the same name
        // and hides the function.
        ChannelMatcher matcher(::listChannels());
        addFixtureChannels(matcher);
        QCOMPARE(matcher.listChannelsOf(guideId), listChannels);
    }

    // What a person sees as the same channel: case, spaces, "-" and quality suffixes aside,
    // and a numbered channel's descriptive word after a space. Near names stay apart.
    void matchesRelaxedNames_data()
    {
        // An empty tvgName means that the playlist gives none, so the match rests on the channel's
        // own name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tvgName");
        QTest::addColumn<QString>("guideName");
        QTest::addColumn<bool>("matches");
        // The number is joined to the name without its dash and the quality word is dropped, so
        // "CCTV-1高清" and "CCTV1" become the same name.
        QTest::newRow("tvg-name with 高清") << "CCTV-1 综合" << "CCTV-1高清" << "CCTV1" << true;
        QTest::newRow("numbered name and its word") << "CCTV-1 综合" << "" << "CCTV1" << true;
        QTest::newRow("word and quality") << "CCTV-13 新闻 超清" << "" << "CCTV-13" << true;
        QTest::newRow("FHD, case and dash") << "BBC One FHD" << "" << "bbc-one" << true;
        QTest::newRow("标清 after a space") << "湖南卫视 标清" << "" << "湖南卫视" << true;
        QTest::newRow("4K") << "Discovery 4K" << "" << "DISCOVERY" << true;
        QTest::newRow("quality on the guide's side") << "CCTV5" << "" << "CCTV-5 HD" << true;
        QTest::newRow("the guide's numbered name and its word") << "CCTV1" << "" << "CCTV-1 综合" << true;
        // Numbers count as a whole: channel 10 must not be taken for channel 1 because the text
        // begins alike.
        QTest::newRow("another number") << "CCTV-10" << "" << "CCTV1" << false;
        QTest::newRow("a plus is part of the name") << "CCTV-5+" << "" << "CCTV5" << false;
        QTest::newRow("word after a name without a number") << "凤凰 资讯" << "" << "凤凰" << false;
        // A number after a space tells channels apart and, unlike a quality word, must not be
        // dropped.
        QTest::newRow("number after a space") << "Sky Sports 1" << "" << "Sky Sports" << false;
        QTest::newRow("latin word after a number") << "Channel 4 Extra" << "" << "Channel 4" << false;
    }
    void matchesRelaxedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, tvgName);
        QFETCH(QString, guideName);
        QFETCH(bool, matches);
        ChannelMatcher matcher({{name, {}, tvgName, 0}});
        // A second, unrelated guide channel is declared first, so a matcher that simply took the
        // first one would fail.
        matcher.addGuideChannel({QStringLiteral("other"), {QStringLiteral("Other")}});
        matcher.addGuideChannel({QStringLiteral("g"), {guideName}});
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("g")), matches ? QList<int>{0} : QList<int>{});
    }

    // A looser match gives way to a stricter one declared later, as guides that list each
    // channel before its programmes declare them one by one.
    void stricterMatchDeclaredLaterWins()
    {
        ChannelMatcher matcher({{QStringLiteral("Sport HD"), QStringLiteral("sport.hd"), {}, 0}, {QStringLiteral("News"), {}, {}, 0}});
        matcher.addGuideChannel({QStringLiteral("sport"), {QStringLiteral("Sport")}});
        // "Sport HD" without its quality suffix equals "Sport", so this loose match holds as long
        // as nothing better is declared.
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("sport")), QList<int>{0});
        matcher.addGuideChannel({QStringLiteral("sport2"), {QStringLiteral("Sport HD")}});
        // The better match moves the playlist channel over completely; if both kept it, programmes
        // of two guide channels would be mixed.
        QVERIFY(matcher.listChannelsOf(QStringLiteral("sport")).isEmpty());
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("sport2")), QList<int>{0});
        // The display name differs on purpose: the id alone, compared without regard to case,
        // outranks even an exact name.
        matcher.addGuideChannel({QStringLiteral("SPORT.HD"), {QStringLiteral("Something else")}});
        QVERIFY(matcher.listChannelsOf(QStringLiteral("sport2")).isEmpty());
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("sport.hd")), QList<int>{0});
        // The first guide channel of a name keeps it.
        matcher.addGuideChannel({QStringLiteral("news1"), {QStringLiteral("News")}});
        // Both names match equally well, and a tie does not move the channel. Only a stricter
        // match does.
        matcher.addGuideChannel({QStringLiteral("news2"), {QStringLiteral("News")}});
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("news1")), QList<int>{1});
        QVERIFY(matcher.listChannelsOf(QStringLiteral("news2")).isEmpty());
    }

    // tvg-id wins over a name that matches another guide channel.
    void tvgIdComesBeforeName()
    {
        // The name points to the guide channel "films" and the id to "news.uk", so the two rules
        // contradict each other.
        ChannelMatcher matcher({{QStringLiteral("Movies"), QStringLiteral("news.uk"), {}, 0}});
        addFixtureChannels(matcher);
        QCOMPARE(matcher.listChannelsOf(QStringLiteral("news.uk")), QList<int>{0});
        QVERIFY(matcher.listChannelsOf(QStringLiteral("films")).isEmpty());
    }

    // Only the list's channels, only from now to 48 h ahead, in the channel's shifted
    // time; the stored guide and its share of matched channels outlive the store object.
    void loadsTheWindowIntoTheStore()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guide.sqlite"));
        QBuffer buffer;
        buffer.setData(gzip(xmltv(kGuideChannels, kBase)));
        buffer.open(QIODevice::ReadOnly);
        {
            // The inner block destroys this store before another is opened on the same path, so
            // the checks below read what was saved to disk.
            GuideStore store(path);
            // The two zeros are the matched and total channel counts. The loader fills them in,
            // and the stored info holds 3 and 4.
            const GuideLoader::Result result =
                GuideLoader::load(buffer, listChannels(), kNow, store, {kNow, QStringLiteral("print"), QStringLiteral("http://a/g"), 0, 0});
            QVERIFY2(result.ok, qPrintable(result.error));
            // "Quiet" has an id that the guide does not carry, so three of the four playlist
            // channels match.
            QCOMPARE(result.matchedChannels, 3);
        }
        GuideStore store(path);
        const GuideInfo info = store.info();
        QCOMPARE(info.fetchedAtMs, kNow);
        QCOMPARE(info.fingerprint, QStringLiteral("print"));
        QCOMPARE(info.matchedChannels, 3);
        QCOMPARE(info.listChannels, 4);

        const NowNext news = store.nowNext(QStringLiteral("News One"), kNow);
        QCOMPARE(news.now.title, QStringLiteral("news.uk 0"));
        QCOMPARE(news.next.title, QStringLiteral("news.uk 1"));
        QCOMPARE(news.next.startMs, kBase + kSlotMs);
        // Shifted back by 1.5 h: what the guide has at 13:30 runs at 12:00 here.
        const NowNext film = store.nowNext(QStringLiteral("Film"), kNow);
        // Slot 3 starts 90 minutes after kBase, at 13:30. The shift of -1.5 h moves it to 12:00,
        // so it is the one running at 12:10.
        QCOMPARE(film.now.title, QStringLiteral("films 3"));
        QCOMPARE(film.now.startMs, kBase);
        QVERIFY(!store.hasChannel(QStringLiteral("Quiet")));
        QVERIFY(!store.hasChannel(QStringLiteral("Not In The List")));

        // The requested range is far wider than the window, so whatever is missing was left out
        // when loading and not by this query.
        const QList<GuideProgramme> all = store.programmes(QStringLiteral("Sport_HD"), 0, kNow * 2);
        QVERIFY(!all.isEmpty());
        QVERIFY(all.first().stopMs > kNow); // nothing that ended before now
        QVERIFY(all.last().startMs < kNow + GuideLoader::kWindowMs);
        // The window ends at 12:10 two days later, so the last slot that still starts inside it is
        // the one at 12:00. That is 96 slots after the running one.
        QCOMPARE(all.size(), 97); // the slot running now and 96 more half hours
    }

    // Guides merge in order: a channel keeps the first guide that has it, and a guide that
    // fails part way takes back what it added.
    void mergesGuidesFirstWins()
    {
        QTemporaryDir dir;
        GuideStore store(dir.filePath(QStringLiteral("guide.sqlite")));
        // The loader is used in steps here: begin once, read once for each guide, then commit.
        // GuideLoader::load covers the case of a single guide.
        GuideLoader loader(listChannels(), kNow, store);
        QVERIFY(loader.begin());
        const auto readInto = [&loader](const QByteArray &data) {
            QBuffer buffer;
            buffer.setData(data);
            buffer.open(QIODevice::ReadOnly);
            return loader.read(buffer);
        };
        QCOMPARE(readInto(xmltv({kGuideChannels[0]}, kBase)).matchedChannels, 1);
        // Each guide has a different base time, so a title shows its source. In this one, which
        // starts a slot early, the running programme would be "sport 1"; in the last one it is
        // "sport -1".
        const QByteArray cut = gzip(xmltv({kGuideChannels[1], kGuideChannels[2]}, kBase - kSlotMs));
        // Three quarters of the packed data is enough for programmes to be read before the fault.
        // What they added must go, or the last guide could not claim these channels.
        QVERIFY(!readInto(cut.first(cut.size() * 3 / 4)).ok);
        const GuideLoader::Result last = readInto(xmltv(kGuideChannels, kBase + kSlotMs));
        QVERIFY(last.ok);
        QCOMPARE(last.matchedChannels, 2); // news.uk is the first guide's
        // The total covers all guides read: one channel from the first and two from the last.
        QCOMPARE(loader.commit({kNow, {}, {}, 0, 0}).matchedChannels, 3);
        // The last guide also carries this channel and would show "news.uk -1"; slot 0 proves that
        // the first guide kept it.
        QCOMPARE(store.nowNext(QStringLiteral("News One"), kNow).now.title, QStringLiteral("news.uk 0"));
        QCOMPARE(store.nowNext(QStringLiteral("Sport_HD"), kNow).now.title, QStringLiteral("sport -1"));
        QCOMPARE(store.info().matchedChannels, 3);
    }

    // A guide that fails to read leaves the stored one as it was, however much of it was
    // read before the fault.
    void failedLoadKeepsTheStoredGuide_data()
    {
        // The faults strike at different points: at once, part way through, and only when writing.
        // The last row has valid data, so its failure can come from the database alone.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("diskFull"); // every programme written is refused
        // Starts one hour, or two slots, later than the stored guide, so any programme of it that
        // slipped in would change the title checked at the end.
        const QByteArray later = xmltv(kGuideChannels, kBase + 3600'000);
        const QByteArray packed = gzip(later);
        QTest::newRow("not a guide") << QByteArray("<html>503</html>") << false;
        QTest::newRow("gzip cut in half") << packed.first(packed.size() / 2) << false;
        QTest::newRow("xml cut mid-programme") << later.first(later.indexOf("<title", later.size() * 3 / 4) + 3) << false;
        QTest::newRow("read whole, writes refused") << later << true;
    }
    void failedLoadKeepsTheStoredGuide()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, diskFull);
        QTemporaryDir dir;
        GuideStore store(dir.filePath(QStringLiteral("guide.sqlite")));
        QBuffer good;
        good.setData(xmltv(kGuideChannels, kBase));
        good.open(QIODevice::ReadOnly);
        // Puts a good guide into the store first. It has to come before the trigger, which would
        // refuse its programmes too.
        QVERIFY(GuideLoader::load(good, listChannels(), kNow, store, {kNow, {}, {}, 0, 0}).ok);
        if (diskFull) {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("guide.sqlite"))).constData(), &db), SQLITE_OK);
            // A second connection adds a trigger to the same database file that aborts each insert
            // into programmes. This imitates a full disk without having to fill one.
            const int created = sqlite3_exec(db, "CREATE TRIGGER full BEFORE INSERT ON programmes "
                                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                                             nullptr, nullptr, nullptr);
            // Closed before the result is compared, because a failing QCOMPARE leaves the function
            // at once and would leak the connection.
            sqlite3_close(db);
            QCOMPARE(created, SQLITE_OK);
        }
        QBuffer bad;
        bad.setData(data);
        bad.open(QIODevice::ReadOnly);
        // The fetch time is one millisecond later than that of the good load, so the check below
        // can tell whether the info was replaced.
        const GuideLoader::Result result = GuideLoader::load(bad, listChannels(), kNow, store, {kNow + 1, {}, {}, 0, 0});
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(store.info().fetchedAtMs, kNow);
        QCOMPARE(store.nowNext(QStringLiteral("News One"), kNow).now.title, QStringLiteral("news.uk 0"));
    }
};

// Nothing here shows a window, so a core application without a GUI is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(GuideReaderTest)
#include "GuideReaderTest.moc"
