/*
 * Checks what ChannelListParser::parse makes of M3U lists, plain text lists and encrypted
 * payloads. Each table row carries an input and the expected groups written as one line of text,
 * so a failure shows the whole result at once. groupsText renders groups, channels and addresses,
 * while detailsText below renders ids, logos, numbers and request headers. The temporary folder is
 * filled once before the tables run, because local addresses are judged by what is really on disk.
 * The last test runs the parser on several threads at once and expects the result of a single run.
 */
#include "GroupsText.h"
#include "atv/ChannelListParser.h"
#include "platform/text/TextDecoding.h"
#include "tool/Crypto.h"

#include <QStringEncoder>
#include <QTemporaryDir>

#include <QtConcurrent>
#include <QtTest>

#include <sys/stat.h>

namespace {

// These two are handed to parse as the name for channels without a group. The expected texts spell
// the same words out, so a change here has to be carried into the tables.
const QString kEnglish = QStringLiteral("Undefined Group");
const QString kChinese = QStringLiteral("未分组");

// Lines joined with "\n"; a fixture reads like the file it stands for.
QString lines(std::initializer_list<const char *> list, const char *eol = "\n")
{
    // The line end goes between lines only, never after the last. A row that needs a final line
    // end passes "" as its last line or appends one itself.
    QStringList out;
    for (const char *line : list)
        out.append(QString::fromUtf8(line));
    return out.join(QString::fromUtf8(eol));
}

// "Channel One (HD)" and "Channel One #2" are both cut to "Channel One" and share the group News,
// so the second adds an address to the first. Channel Two names no group and falls to the default.
const std::initializer_list<const char *> kSevenLines = {
    "#EXTM3U",
    "#EXTINF:-1 tvg-id=\"one\" group-title=\"News\",Channel One (HD)",
    "rtsp://a/1",
    "#EXTINF:-1 tvg-id=\"two\",Channel Two [backup]",
    "rtsp://b/2",
    "#EXTINF:-1 group-title=\"News\",Channel One #2",
    "rtsp://c/1",
};

} // namespace

// Qt Test calls each private slot as a test and fills its table from the slot of the same name
// ending in _data. A new table therefore needs both slots, with columns matching the QFETCH names
// and types.
class ChannelListParserTest : public QObject
{
    Q_OBJECT
    // Files that local lists name: regular files, a FIFO, a folder ("$DIR" in the tables).
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void addresses_data();
    void addresses();
    void channelDetails_data();
    void channelDetails();
    void unmarkedUtf16_data();
    void unmarkedUtf16();
    void encrypted_data();
    void encrypted();
    void sameResultOnParallelThreads();
};

// Runs once before the first test. The files stay empty: being an existing regular file is enough
// for an address to be accepted, whatever the file holds.
void ChannelListParserTest::initTestCase()
{
    QVERIFY(m_files.isValid());
    for (const char *name : {"match.ts", "replay.mkv", "studio one.mkv"}) {
        QFile file(m_files.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The FIFO is named like a video, so its ending gives nothing away. Opening a FIFO for reading
    // normally blocks until someone writes to it, so a parser that opened it to look could hang
    // here.
    QCOMPARE(mkfifo(QFile::encodeName(m_files.filePath(QStringLiteral("pipe.ts"))).constData(), 0600), 0);
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("folder.ts")));
    // The link leads to the FIFO. Its name and its being a link say nothing of that; the target
    // does.
    QVERIFY(QFile::link(m_files.filePath(QStringLiteral("pipe.ts")), m_files.filePath(QStringLiteral("link.ts"))));
}

// The expected text reads Group{Name=address|address; Name=address}. Groups stand in the order in
// which they first appear, channels in the order in which they first appear in their group.
void ChannelListParserTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("defaultGroup");
    QTest::addColumn<QString>("expected");

    const QString sevenLines = lines(kSevenLines);
    QTest::newRow("seven-line example")
        << sevenLines << kEnglish << "News{Channel One=rtsp://a/1|rtsp://c/1} Undefined Group{Channel Two=rtsp://b/2}";
    QTest::newRow("seven-line example, Chinese default group")
        << sevenLines << kChinese << "News{Channel One=rtsp://a/1|rtsp://c/1} 未分组{Channel Two=rtsp://b/2}";
    // Neither a name nor an address may keep the carriage return, so the expected text is the same
    // as for plain line ends.
    QTest::newRow("CRLF line ends")
        << lines(kSevenLines, "\r\n") + "\r\n" << kEnglish
        << "News{Channel One=rtsp://a/1|rtsp://c/1} Undefined Group{Channel Two=rtsp://b/2}";

    // Three titles come down to "CCTV-1" once cut and trimmed and become one channel with three
    // addresses. The fourth has the same name in another group and stays a channel of its own.
    QTest::newRow("name clean-up merges the titles of one channel")
        << lines({"#EXTM3U",
                  "#EXTINF:-1 group-title=\"CCTV\",CCTV-1 (HD)", "http://h/1",
                  "#EXTINF:-1 group-title=\"CCTV\",CCTV-1[1080p]", "http://h/2",
                  "#EXTINF:-1 group-title=\"CCTV\",  CCTV-1#2", "http://h/3",
                  "#EXTINF:-1 group-title=\"Other\",CCTV-1", "http://h/4"})
        << kEnglish << "CCTV{CCTV-1=http://h/1|http://h/2|http://h/3} Other{CCTV-1=http://h/4}";
    // The comma inside tvg-name is passed over because the last one counts: "Real (x) [y] #z" is
    // left and cut to "Real". "(only brackets)" is cut to nothing and the last entry has no comma,
    // so both lack a name and their addresses are dropped with them.
    QTest::newRow("name is the text after the last comma, cut at the first # ( [")
        << lines({"#EXTINF:-1 tvg-name=\"A,B\",Real (x) [y] #z", "http://r",
                  "#EXTINF:-1,Cut[1](2)", "http://c",
                  "#EXTINF:-1,(only brackets)", "http://skipped",
                  "#EXTINF:-1 tvg-name=\"no comma\"", "http://skipped-too"})
        << kEnglish << "Undefined Group{Real=http://r; Cut=http://c}";
    // An empty title makes a group whose name is empty; only a missing attribute leads to the
    // default group.
    QTest::newRow("group-title=\"\" differs from no group-title")
        << lines({"#EXTINF:-1 group-title=\"\",Empty", "http://e",
                  "#EXTINF:-1,Plain", "http://p",
                  "#EXTINF:-1 group-title=\"\",Empty", "http://e2"})
        << kEnglish << "{Empty=http://e|http://e2} Undefined Group{Plain=http://p}";
    // The attribute has to match exactly. xgroup-title and tvg-group-title are other attributes,
    // and blanks around the equals sign also keep it from matching, so C and D land in the default
    // group. The unclosed title takes the rest of the line, "Open,B", while the name is still read
    // after the last comma, giving B.
    QTest::newRow("group title kept untrimmed, first occurrence, unclosed runs to line end")
        << lines({"#EXTINF:-1 group-title=\" Spaced \" group-title=\"Second\",A", "http://a",
                  "#EXTINF:-1 tvg-logo=\"http://l/x.png?a=b\" group-title=\"Open,B", "http://b",
                  "#EXTINF:-1 xgroup-title=\"Sub\",C", "http://c",
                  "#EXTINF:-1 group-title = \"Loose\",D", "http://d",
                  "#EXTINF:-1 tvg-group-title=\"A\" group-title=\"B\",E", "http://e"})
        << kEnglish << " Spaced {A=http://a} Open,B{B=http://b} Undefined Group{C=http://c; D=http://d} B{E=http://e}";
    // Channels are merged by group and name joined with a hyphen. "A-B" with "C" and "A" with
    // "B-C" both give "A-B-C", so the second address goes to the channel made first, in group A-B.
    QTest::newRow("keys collide across group and name")
        << lines({"#EXTINF:-1 group-title=\"A-B\",C", "http://first",
                  "#EXTINF:-1 group-title=\"A\",B-C", "http://second",
                  "#EXTINF:-1 group-title=\"A\",D", "http://d"})
        << kEnglish << "A-B{C=http://first|http://second} A{D=http://d}";
    // Here A has no other channel. The group is still listed, so it shows up empty.
    QTest::newRow("colliding key leaves its own group empty")
        << lines({"#EXTINF:-1 group-title=\"A-B\",C", "http://first",
                  "#EXTINF:-1 group-title=\"A\",B-C", "http://second"})
        << kEnglish << "A-B{C=http://first|http://second} A{}";
    QTest::newRow("same address twice is kept twice")
        << lines({"#EXTINF:-1,X", "http://x", "#EXTINF:-1,X", "http://x"})
        << kEnglish << "Undefined Group{X=http://x|http://x}";
    QTest::newRow("#EXTINF on the last line")
        << lines({"#EXTM3U", "#EXTINF:-1,One", "http://1", "#EXTINF:-1,Two"})
        << kEnglish << "Undefined Group{One=http://1}";
    // Unlike the row before, a line does follow the last #EXTINF, but it is empty. The outcome has
    // to be the same.
    QTest::newRow("#EXTINF followed by the final line end")
        << lines({"#EXTINF:-1,One", "http://1", "#EXTINF:-1,Two", ""})
        << kEnglish << "Undefined Group{One=http://1}";
    QTest::newRow("empty and blank address lines")
        << lines({"#EXTINF:-1,One", "", "http://orphan",
                  "#EXTINF:-1,Two", "  \t ",
                  "#EXTINF:-1,Three", "  http://3  "})
        << kEnglish << "Undefined Group{Three=http://3}";
    // The second #EXTINF must not be taken as the address of A, nor be lost as an entry: B still
    // gets its own address.
    QTest::newRow("an #EXTINF right after another leaves the first without address")
        << lines({"#EXTINF:-1,A", "#EXTINF:-1,B", "http://b"})
        << kEnglish << "Undefined Group{B=http://b}";
    // Lines starting with # between an #EXTINF and its address are passed over, unlike blank ones.
    // #EXTGRP counts only where group-title is missing, so Grouped moves to Films while Kept stays
    // in Own.
    QTest::newRow("option and comment lines are never the address; #EXTGRP gives a missing group")
        << lines({"#EXTM3U x-tvg-url=\"http://epg\"",
                  "#EXTINF:-1 tvg-id=\"1\",Opt", "#EXTVLCOPT:http-user-agent=X", "#KODIPROP:inputstream=x", "http://opt",
                  "#EXTINF:-1,Grouped", "#EXTGRP:Films", "# a comment", "http://g",
                  "#EXTINF:-1 group-title=\"Own\",Kept", "#EXTGRP:Films", "http://k",
                  "#EXTINF:-1,Last", "#EXTVLCOPT:x=y"})
        << kEnglish << "Undefined Group{Opt=http://opt} Films{Grouped=http://g} Own{Kept=http://k}";
    QTest::newRow("a comma before another address separates two, any other stays in the address")
        << lines({"#EXTINF:-1,Comma", "http://a/x,y,rtmp://b/z, lavfi://sine,https://c/1"})
        << kEnglish << "Undefined Group{Comma=http://a/x,y|rtmp://b/z|https://c/1}";
    // What follows these commas, such as 1_b, 8114 or audio-only=false, does not begin an address,
    // so nothing is split.
    QTest::newRow("M3U addresses holding commas stay whole")
        << lines({"#EXTM3U",
                  "#EXTINF:-1,Flavors", "http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8",
                  "#EXTINF:-1,Wowza", "http://h/live/3282,8114,9000/chunklist_.m3u8",
                  "#EXTINF:-1,Isml", "http://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false)"})
        << kEnglish
        << "Undefined Group{Flavors=http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8; Wowza=http://h/live/3282,8114,9000/chunklist_.m3u8; "
           "Isml=http://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false)}";

    // Without #EXTINF anywhere a line reads name,address or name,group,address, with blanks
    // trimmed. Lines lacking a name or an address give nothing. "CCTV-1[2]" is cut to "CCTV-1" and
    // adds its address to the first channel, as in M3U.
    QTest::newRow("text format with two and three parts")
        << lines({"CCTV-1,http://t/1",
                  " Name (HD) , My Group , http://t/2 ",
                  "NoScheme,G,host/path",
                  "single part",
                  "CCTV-1[2],http://t/4",
                  ",http://no-name"})
        << kEnglish << "Undefined Group{CCTV-1=http://t/1|http://t/4} My Group{Name=http://t/2}";
    QTest::newRow("text group lines start a group for the lines below")
        << lines({"Loose,http://t/0",
                  "央视频道,#genre#",
                  "CCTV-1,http://t/1",
                  "CCTV-2,http://t/2",
                  "天津电信-组播1,#group#",
                  "天津卫视,http://t/3",
                  "Own,Films,http://t/4",
                  "CCTV-1,http://t/5",
                  "Empty, #Genre# ",
                  "央视频道,#genre#",
                  "CCTV-1,http://t/6"})
        << kChinese
        << "未分组{Loose=http://t/0} 央视频道{CCTV-1=http://t/1|http://t/6; CCTV-2=http://t/2} "
           "天津电信-组播1{天津卫视=http://t/3; CCTV-1=http://t/5} Films{Own=http://t/4}";
    // The last line mixes both kinds of comma, so the choice cannot be made once for the whole
    // text.
    QTest::newRow("text format: full-width commas separate like commas")
        << lines({"央视频道，#genre#", "CCTV-1，http://t/1", "湖南卫视，卫视，http://t/2", "混合,卫视，http://t/3"})
        << kChinese << "央视频道{CCTV-1=http://t/1} 卫视{湖南卫视=http://t/2; 混合=http://t/3}";
    QTest::newRow("text format: addresses holding commas stay whole")
        << lines({"Flavors,http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8",
                  "Wowza,Live,http://h/live/3282,8114,9000/chunklist_.m3u8",
                  "Isml,http://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false)",
                  "Four,G,http://t/3,x",
                  "Two,http://a/1,http://a/2"})
        << kEnglish
        << "Undefined Group{Flavors=http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8; "
           "Isml=http://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false); Two=http://a/1|http://a/2} "
           "Live{Wowza=http://h/live/3282,8114,9000/chunklist_.m3u8} G{Four=http://t/3,x}";
    QTest::newRow("text format, Chinese default group, CRLF")
        << lines({"央视一套,http://t/1", "湖南卫视,卫视,http://t/2", ""}, "\r\n")
        << kChinese << "未分组{央视一套=http://t/1} 卫视{湖南卫视=http://t/2}";
    // A group part that is blank but present gives the group with the empty name, just as
    // group-title="" does in M3U.
    QTest::newRow("text format with an empty group part")
        << lines({"A, ,http://a"}) << kEnglish << "{A=http://a}";
    // The format is chosen for the whole text by finding #EXTINF anywhere in it. Once it is M3U,
    // the name,address lines are no entries, and the comment that tipped the choice is none
    // either, since it does not begin with the tag.
    QTest::newRow("#EXTINF in a comment makes the whole text M3U")
        << lines({"# list exported with #EXTINF tags", "CCTV-1,http://t/1",
                  "CCTV-2,http://t/2",
                  "#EXTINF:-1,Real", "http://real"})
        << kEnglish << "Undefined Group{Real=http://real}";
    QTest::newRow("only a commented #EXTINF yields nothing")
        << lines({"# no #EXTINF here", "CCTV-1,http://t/1"}) << kEnglish << "";

    QTest::newRow("empty text") << QString() << kEnglish << "";
    QTest::newRow("no channel at all") << lines({"#EXTM3U", "just text"}) << kEnglish << "";
}

void ChannelListParserTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, defaultGroup);
    QFETCH(QString, expected);

    const QList<ChannelList> groups = ChannelListParser::parse(text, defaultGroup);
    QCOMPARE(groupsText(groups), expected);
    // An empty expected text must mean no groups at all, not groups that merely print as nothing.
    QCOMPARE(groups.isEmpty(), expected.isEmpty());
}

// Network streams and local files are channels; the engine's own protocols are not. Every
// entry that gives no channel or address is counted, so the user can be told.
void ChannelListParserTest::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<bool>("localList"); // the list is a local file, else downloaded

    // The scheme is matched in any letter case, but the address is kept as written: HTTPS stays in
    // capitals.
    QTest::newRow("network streams in any letter case")
        << lines({"#EXTINF:-1,Net", "HTTPS://h/1", "#EXTINF:-1,Net", "udp://@239.0.0.1:1234",
                  "#EXTINF:-1,Net", "srt://h:9000", "#EXTINF:-1,Net", "hls+http://h/x.m3u8",
                  "#EXTINF:-1,Net", "mms://h/s", "#EXTINF:-1,Net", "rtsp://h/s"})
        << "Undefined Group{Net=HTTPS://h/1|udp://@239.0.0.1:1234|srt://h:9000|hls+http://h/x.m3u8|mms://h/s|rtsp://h/s}" << 0 << false;
    // Used by two rows, so that only the origin of the list differs between them. The file on disk
    // is called "studio one.mkv"; the %20 form has to be decoded to find it, yet the channel keeps
    // the address as the list wrote it.
    const QString localFiles = lines({"#EXTM3U",
                                      "#EXTINF:-1 group-title=\"Sports\",Match", "file://$DIR/match.ts",
                                      "#EXTINF:-1 group-title=\"Sports\",Replay", "FILE://$DIR/replay.mkv",
                                      "#EXTINF:-1 group-title=\"Sports\",Studio", "$DIR/studio one.mkv",
                                      "#EXTINF:-1 group-title=\"Sports\",Encoded", "file://$DIR/studio%20one.mkv",
                                      "#EXTINF:-1 group-title=\"News\",News", "http://n/1"});
    QTest::newRow("a local list: its group of local files is kept")
        << localFiles
        << "Sports{Match=file://$DIR/match.ts; Replay=FILE://$DIR/replay.mkv; Studio=$DIR/studio one.mkv; "
           "Encoded=file://$DIR/studio%20one.mkv} News{News=http://n/1}"
        << 0 << true;
    // All four Sports entries are refused, and the group vanishes with them instead of staying
    // behind empty.
    QTest::newRow("a downloaded list: local files refused and counted")
        << localFiles << "News{News=http://n/1}" << 4 << false;
    // Six entries are refused whole: the FIFO twice, the link, the folder, the missing file and
    // /dev/zero. The seventh is the second address of Kept, which is counted by itself while the
    // channel stays with its first.
    QTest::newRow("a local list: a FIFO, a link to one, a folder and a missing file refused and counted")
        << lines({"#EXTINF:-1,Pipe", "$DIR/pipe.ts", "#EXTINF:-1,Pipe", "file://$DIR/pipe.ts",
                  "#EXTINF:-1,Link", "$DIR/link.ts", "#EXTINF:-1,Folder", "$DIR/folder.ts",
                  "#EXTINF:-1,Missing", "$DIR/missing.ts", "#EXTINF:-1,Dev", "/dev/zero",
                  "#EXTINF:-1,Kept", "$DIR/match.ts,$DIR/pipe.ts"})
        << "Undefined Group{Kept=$DIR/match.ts}" << 7 << true;
    // A path starting with a slash also begins an address after a comma, so /etc/passwd is split
    // off and refused instead of being hidden in the address before it.
    QTest::newRow("a downloaded list: a further address that is local is refused and counted")
        << lines({"#EXTINF:-1,Mixed", "http://m/1,file://$DIR/match.ts,/etc/passwd,http://m/2"})
        << "Undefined Group{Mixed=http://m/1|http://m/2}" << 2 << false;
    // Seven protocols and one relative path make eight. A relative path is refused as well.
    QTest::newRow("the engine's own protocols are refused and counted")
        << lines({"#EXTINF:-1,Kept", "http://k",
                  "#EXTINF:-1,Lavfi", "lavfi://sine", "#EXTINF:-1,Av", "av://v4l2:/dev/video0",
                  "#EXTINF:-1,Edl", "edl://a.mkv;b.mkv", "#EXTINF:-1,Memory", "memory://x",
                  "#EXTINF:-1,Fd", "fd://3", "#EXTINF:-1,Sub", "subfile://a.mkv",
                  "#EXTINF:-1,Ytdl", "ytdl://x", "#EXTINF:-1,Relative", "films/a.mkv"})
        << "Undefined Group{Kept=http://k}" << 8 << false;
    // The four are NoAddress, followed at once by another #EXTINF; Blank; the entry whose name is
    // cut to nothing; and Last, after which the text ends.
    QTest::newRow("empty entries are counted: no address, blank address, no name, last line")
        << lines({"#EXTINF:-1,NoAddress", "#EXTINF:-1,Blank", "   ", "#EXTINF:-1,(no name)", "http://n",
                  "#EXTINF:-1,Kept", "http://k", "#EXTINF:-1,Last"})
        << "Undefined Group{Kept=http://k}" << 4 << false;
    QTest::newRow("only refused addresses: nothing, and all counted")
        << lines({"#EXTINF:-1,A", "lavfi://a", "#EXTINF:-1,B", "edl://b", "#EXTINF:-1,C", "memory://c"}) << "" << 3 << false;
    // Counted are Synth, the line without a name, NoScheme and Four. The group line, the empty
    // line, the comment and the prose without a comma are not entries, so they do not count.
    // CCTV-1 still belongs to Sports after all of them.
    QTest::newRow("text format: protocols and lines without an address counted, group lines no entries")
        << lines({"Sports,#genre#", "Match,http://m/1", "Synth,lavfi://testsrc", ",http://no-name",
                  "NoScheme,host/path", "Four,parts,without,address", "", "# a comment, with a comma", "prose without separator", "CCTV-1,http://c/1"})
        << "Sports{Match=http://m/1; CCTV-1=http://c/1}" << 4 << false;
    QTest::newRow("text format: local files only from a local list")
        << lines({"Match,$DIR/match.ts", "Replay,Sports,file://$DIR/replay.mkv", "Pipe,$DIR/pipe.ts"})
        << "Undefined Group{Match=$DIR/match.ts} Sports{Replay=file://$DIR/replay.mkv}" << 1 << true;
    QTest::newRow("text format: local files refused from a downloaded list")
        << lines({"Match,$DIR/match.ts", "Replay,Sports,file://$DIR/replay.mkv", "Net,http://n/1"})
        << "Undefined Group{Net=http://n/1}" << 2 << false;
    // The comma in "(KHTML, like Gecko)" must neither split the line nor add to the count.
    // groupsText shows addresses without their headers; channelDetails checks the headers
    // themselves.
    QTest::newRow("text format: a header value holding a comma keeps its line")
        << lines({"Ua,http://u/1|User-Agent=Mozilla/5.0 (KHTML, like Gecko)",
                  "Ua2,G,http://u/2|User-Agent=Mozilla/5.0 (KHTML, like Gecko) Chrome/1"})
        << "Undefined Group{Ua=http://u/1} G{Ua2=http://u/2}" << 0 << false;
}

void ChannelListParserTest::addresses()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, skipped);
    QFETCH(bool, localList);

    const QString dir = m_files.path();
    // Starts at a value no row expects, so a parse that never wrote the count fails even where 0
    // is right.
    int counted = -1;
    const auto origin = localList ? StreamAddress::ListOrigin::LocalFile : StreamAddress::ListOrigin::Downloaded;
    // QFETCH gave this function its own copies, so $DIR can be replaced in place. Text and
    // expected result need the same folder, as addresses come back unchanged.
    const QList<ChannelList> groups = ChannelListParser::parse(text.replace("$DIR", dir), kEnglish, &counted, origin);
    QCOMPARE(groupsText(groups), expected.replace("$DIR", dir));
    QCOMPARE(counted, skipped);
}

namespace {

// Per channel: name, then what the list said about it, then each address with its headers.
//   Name #id ~tvgName @logo No.5 [url {User-Agent=x, Referer=y}] [url2]
QString detailsText(const QList<ChannelList> &groups)
{
    // A detail the channel lacks is left out, so an expected text also proves that nothing was
    // made up. Group names are not shown.
    QStringList out;
    for (const ChannelList &group : groups) {
        for (const Channel &channel : group.channels) {
            QString text = channel.name;
            if (!channel.id.isEmpty())
                text += " #" + channel.id;
            if (!channel.tvgName.isEmpty())
                text += " ~" + channel.tvgName;
            if (!channel.logo.isEmpty())
                text += " @" + channel.logo;
            if (channel.listedNumber > 0)
                text += " No." + QString::number(channel.listedNumber);
            // Headers belong to the address, not to the channel: headersOf takes the position in
            // urls, and two addresses of one channel may differ.
            for (qsizetype i = 0; i < channel.urls.size(); ++i) {
                QStringList headers;
                for (const auto &[name, value] : channel.headersOf(i))
                    headers.append(name + "=" + value);
                text += " [" + channel.urls[i] + (headers.isEmpty() ? QString() : " {" + headers.join(", ") + "}") + "]";
            }
            out.append(text);
        }
    }
    return out.join(" | ");
}

} // namespace

void ChannelListParserTest::channelDetails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Three of the option lines become headers, the referrer under its HTTP name Referer;
    // network-caching gives none. The options hold for their own entry only, so Plain has no
    // headers.
    QTest::newRow("option lines give the address its headers")
        << lines({"#EXTM3U",
                  "#EXTINF:-1,Opt",
                  "#EXTVLCOPT:http-user-agent=Box/1.0 (Linux, TV)",
                  "#EXTVLCOPT:http-referrer=http://site/page",
                  "#EXTVLCOPT:http-origin=http://site",
                  "#EXTVLCOPT:network-caching=1000",
                  "http://o/1",
                  "#EXTINF:-1,Plain", "http://p/1"})
        << "Opt [http://o/1 {User-Agent=Box/1.0 (Linux, TV), Referer=http://site/page, Origin=http://site}] | Plain [http://p/1]";
    // Pairs are separated by &, and %2F in a value becomes a slash. The trailing "x" has no equals
    // sign and is dropped. The second address of Bar does not take over the headers of the first.
    QTest::newRow("the | form: headers apart from the address, percent-decoded")
        << lines({"#EXTINF:-1,Bar", "http://b/1.m3u8|User-Agent=Box%2F2.0&Referer=http://r/&x", "#EXTINF:-1,Bar",
                  "http://b/2.m3u8"})
        << "Bar [http://b/1.m3u8 {User-Agent=Box/2.0, Referer=http://r/}] [http://b/2.m3u8]";
    // Header names are compared without regard to case, so "user-agent=New" replaces the
    // User-Agent of the option line and keeps its own spelling. The Referer, given only by the
    // option line, stays.
    QTest::newRow("the | form over an option line: the address's own wins")
        << lines({"#EXTINF:-1,Both", "#EXTVLCOPT:http-user-agent=Old", "#EXTVLCOPT:http-referrer=http://r/",
                  "http://b/1|user-agent=New"})
        << "Both [http://b/1 {Referer=http://r/, user-agent=New}]";
    QTest::newRow("a comma in a header value is no second address")
        << lines({"#EXTINF:-1,Ua", "http://u/1|User-Agent=Mozilla/5.0 (X11, Linux)"})
        << "Ua [http://u/1 {User-Agent=Mozilla/5.0 (X11, Linux)}]";
    QTest::newRow("text format takes the | form too")
        << lines({"Txt,http://t/1|Referer=http://r/"}) << "Txt [http://t/1 {Referer=http://r/}]";
    QTest::newRow("text format: a comma in a header value")
        << lines({"Ua,G,http://u/1|User-Agent=Mozilla/5.0 (KHTML, like Gecko)&Referer=http://r/"})
        << "Ua [http://u/1 {User-Agent=Mozilla/5.0 (KHTML, like Gecko), Referer=http://r/}]";
    // Of the commas in the line only the last has an address after it, so there are two addresses,
    // and the option line gives its header to both.
    QTest::newRow("addresses holding commas, beside others, with headers")
        << lines({"#EXTINF:-1,Kaltura", "#EXTVLCOPT:http-user-agent=Box/1.0",
                  "http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8,http://h/backup.m3u8"})
        << "Kaltura [http://h/p/flavorIds/1_a,1_b,1_c/a.m3u8 {User-Agent=Box/1.0}] [http://h/backup.m3u8 {User-Agent=Box/1.0}]";
    // The second entry for One offers another id and the number 7, but both were already given, so
    // it adds only its address. "x1" is not a number and xtvg-id is not tvg-id, so Two shows
    // neither.
    QTest::newRow("tvg attributes; the first entry that gives one gives it")
        << lines({"#EXTINF:-1 tvg-id=\"one.uk\" tvg-name=\"One_HD\" tvg-logo=\"http://l/1.png\" tvg-chno=\"101\",One", "http://1",
                  "#EXTINF:-1 tvg-id=\"other\" tvg-chno=\"7\",One", "http://2",
                  "#EXTINF:-1 tvg-chno=\"x1\" xtvg-id=\"no\",Two", "http://3"})
        << "One #one.uk ~One_HD @http://l/1.png No.101 [http://1] [http://2] | Two [http://3]";
}

// The round trip through JSON compares the group lists themselves, so it also covers what
// detailsText leaves out. Reading back nothing fails too, because the result is compared with a
// filled optional.
void ChannelListParserTest::channelDetails()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QList<ChannelList> groups = ChannelListParser::parse(text, kEnglish);
    QCOMPARE(detailsText(groups), expected);
    // All of it survives the stored form.
    QCOMPARE(ChannelList::listFromJsonText(ChannelList::listToJsonText(groups)), std::optional(groups));
}

// Lists saved as UTF-16 without a byte-order mark, as some editors on other systems do.
void ChannelListParserTest::unmarkedUtf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const QString m3u = lines({"#EXTM3U",
                               "#EXTINF:-1 tvg-id=\"cctv1\" group-title=\"央视频道\",CCTV-1 综合",
                               "http://h/live/cctv1.m3u8",
                               "#EXTINF:-1 group-title=\"卫视频道\",湖南卫视",
                               "http://h/live/hunan.m3u8", ""}, "\r\n");
    const QString text = lines({"央视频道,#genre#", "CCTV-1 综合,http://h/1", "卫视频道,#genre#", "湖南卫视，http://h/2", ""});
    const QString fromM3u = QStringLiteral("央视频道{CCTV-1 综合=http://h/live/cctv1.m3u8} 卫视频道{湖南卫视=http://h/live/hunan.m3u8}");
    const QString fromText = QStringLiteral("央视频道{CCTV-1 综合=http://h/1} 卫视频道{湖南卫视=http://h/2}");
    // Both byte orders are tried with both formats, four rows in all. The Chinese names would come
    // out wrong if the order were mistaken.
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const char *name = encoding == QStringConverter::Utf16LE ? "UTF-16LE" : "UTF-16BE";
        // QStringEncoder writes no byte-order mark unless asked to. encode() returns a proxy tied
        // to the temporary encoder, so it is turned into a QByteArray in the same expression; the
        // column also needs exactly that type.
        QTest::addRow("M3U, %s", name) << QByteArray(QStringEncoder(encoding).encode(m3u)) << fromM3u;
        QTest::addRow("text list, %s", name) << QByteArray(QStringEncoder(encoding).encode(text)) << fromText;
    }
}

void ChannelListParserTest::unmarkedUtf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);

    // Guards the premise of the test: with a mark at the front the encoding would be plain to see
    // and nothing would have to be worked out.
    QVERIFY(!bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff"));
    const std::optional<QString> text = TextDecoding::decode(bytes);
    QVERIFY(text);
    QCOMPARE(groupsText(ChannelListParser::parse(*text, kChinese)), expected);
}

void ChannelListParserTest::encrypted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString m3u = lines(kSevenLines);
    // The payload runs from the first marker to the next one, or to the end of the text.
    const QString marker = QStringLiteral("#tm3ut#,");
    const QString expected = QStringLiteral("News{Channel One=rtsp://a/1|rtsp://c/1} Undefined Group{Channel Two=rtsp://b/2}");

    QTest::newRow("marker then payload") << marker + aesEncode(m3u) << expected;
    // The text before the marker would be a valid text-list entry and the tail holds #EXTINF, yet
    // neither adds a channel nor sways the choice of format.
    QTest::newRow("text around is ignored")
        << "ignored,http://x/\n" + marker + aesEncode(m3u) + marker + "tail #EXTINF,http://y" << expected;
    // The decrypted text goes through the same choice of format as a readable one.
    QTest::newRow("text-format payload")
        << marker + aesEncode(QStringLiteral("A,http://a\nB,G,http://b")) << "Undefined Group{A=http://a} G{B=http://b}";
    QTest::newRow("payload that is not Base64") << marker + "not base64 at all" << "";
    // Valid Base64 of 48 bytes, three whole AES blocks, so neither the decoding nor the length
    // gives it away: the failure has to be noticed in the decryption or its result.
    QTest::newRow("payload under another key")
        << marker + QString::fromLatin1(QByteArray(48, 'k').toBase64()) << "";
    QTest::newRow("payload followed by a line break") << marker + aesEncode(m3u) + "\r\n" << expected;
    // The second marker ends the payload of the first, which is therefore empty. The readable
    // payload behind it is not tried instead.
    QTest::newRow("readable list after an empty payload")
        << marker + marker + aesEncode(m3u) << "";
}

void ChannelListParserTest::encrypted()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // parse must leave the caller's text as it was, although it has to replace an encrypted one
    // for its own use.
    const QString received = text;
    QCOMPARE(groupsText(ChannelListParser::parse(text, kEnglish)), expected);
    QCOMPARE(text, received);
}

void ChannelListParserTest::sameResultOnParallelThreads()
{
    // Large enough for the runs to overlap; any state shared between calls shows up as
    // a differing result.
    QString text = QStringLiteral("#EXTM3U\n");
    // 13 and 700 share no factor, so a pair of group and name would repeat only after 9100
    // entries. The 4000 entries are thus 4000 channels with one address each, in 13 groups, while
    // names recur across groups: Ch 5 comes at 5, 705, 1405 and so on.
    for (int i = 0; i < 4000; ++i) {
        text += QStringLiteral("#EXTINF:-1 group-title=\"G%1\",Ch %2 (HD)\nhttp://s/%3\n").arg(i % 13).arg(i % 700).arg(i);
    }
    const QString expected = groupsText(ChannelListParser::parse(text, kEnglish));
    // Without this, runs that all returned nothing would count as agreeing.
    QVERIFY(!expected.isEmpty());

    QList<QFuture<QString>> runs;
    for (int i = 0; i < 8; ++i) {
        // Every entry names its group, so the default must not appear in the result and one
        // expected text serves both. Alternating it gives neighbouring runs different arguments.
        const QString group = i % 2 ? kEnglish : kChinese;
        // The lambda holds its own copies, so a run does not depend on this function's variables,
        // even if a failed comparison below returns while others are still going.
        runs.append(QtConcurrent::run([text, group] { return groupsText(ChannelListParser::parse(text, group)); }));
    }
    // result() waits for its run to finish, so the comparisons happen on the test's own thread.
    for (QFuture<QString> &run : runs)
        QCOMPARE(run.result(), expected);
}

// Starts without a display, as the parser needs no GUI. The moc output has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ChannelListParserTest)
#include "ChannelListParserTest.moc"
