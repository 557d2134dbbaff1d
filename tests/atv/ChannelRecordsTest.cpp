/*
 * Checks that channel groups and list sources keep their content when they are turned into JSON
 * text, protected, stored and read again. The table-driven cases give one text to both
 * ChannelList::fromJson and the fast reader ChannelList::listFromJsonText and compare the results,
 * usually in the one-line form made by groupsText. The store cases write through ChannelListStore
 * and Preferences into a file in a temporary directory. init() supplies a new directory and store
 * before every test function and every data row, so no row sees another's values. Cases about
 * persistence go through reopen() between writing and reading, and must carry on with the
 * Preferences it returns.
 */
#include "GroupsText.h"
#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "models/ChannelList.h"
#include "models/MyChannelList.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The generic way of reading the stored array, which the fast reader must agree with.
std::optional<QList<ChannelList>> readThroughJsonDocument(const QString &json)
{
    // Invalid JSON gives a null document, for which isArray() is false, so broken text and a
    // top-level object both end as nullopt. A valid "[]" gives an empty list instead, and callers
    // can tell the two apart.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return std::nullopt;
    QList<ChannelList> groups;
    // toObject() on an element that is not an object gives an empty object, so such an element is
    // not skipped but becomes a group without name or channels. The fast reader has to produce the
    // same number of groups: [1,{"name":"G"}] reads as two.
    for (const QJsonValue &value : doc.array())
        groups.append(ChannelList::fromJson(value.toObject()));
    return groups;
}

// Builds balanced empty arrays, so nested(2) is "[[]]". The depth counts only these brackets, not
// the array and object that a row puts around them.
QString nested(int depth)
{
    return QString(depth, u'[') + QString(depth, u']');
}

} // namespace

// QtTest runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, which fills its table. A new test must be declared here among the slots, or it
// compiles as a plain method and never runs. Because Q_OBJECT is used in a .cpp file, the
// generated .moc file is included at the end.
class ChannelRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void groupFromJson_data();
    void groupFromJson();
    void readerAgreesWithJsonDocument_data();
    void readerAgreesWithJsonDocument();
    void storedKeyOrder();
    void writtenTextsSurviveEscaping();
    void sourceFromJson_data();
    void sourceFromJson();
    void groupsRoundTripThroughStore_data();
    void groupsRoundTripThroughStore();
    void parsedListsReadBackUnchanged();
    void unreadableGroupsReadAsNone_data();
    void unreadableGroupsReadAsNone();
    void sourcesRoundTripThroughStore();
    void acceptedReloadOfALargeList_data();
    void acceptedReloadOfALargeList();

private:
    // Kept out of the slots section so that QtTest does not run it as a test.
    Preferences reopen();

    // Declared before m_store on purpose: members are destroyed in reverse order, so the store
    // reference is dropped before the directory holding its file is deleted.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<PreferenceStore> m_store;
};

void ChannelRecordsTest::init()
{
    // Drops the previous row's store first, because assigning m_dir on the next line deletes the
    // directory its file was in.
    m_store.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = PreferenceStore::open(m_dir->filePath(QStringLiteral("preferences.sqlite")));
    QVERIFY(m_store);
}

// Writes everything and opens the file again, so reads come from disk.
Preferences ChannelRecordsTest::reopen()
{
    // The path is copied while the store still exists, since it is needed after the reset.
    // Flushing before the reset puts pending writes into the file that is then opened again.
    const QString path = m_store->path();
    m_store->flush();
    m_store.reset();
    m_store = PreferenceStore::open(path);
    return Preferences(m_store);
}

// Each row holds one group object and the groupsText form it must read as. The expected text is
// spelled out here, so these rows fix the reading rules themselves, whereas
// readerAgreesWithJsonDocument only checks that two readers match.
void ChannelRecordsTest::groupFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two addresses") << R"({"name":"G","channels":[{"name":"A","group":"G","urls":"u1,u2"}]})" << "G{A=u1|u2}";
    QTest::newRow("two commas in a row give an empty address")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":"a,,b,c"}]})" << "G{A=a||b|c}";
    QTest::newRow("a lone comma gives two empty addresses")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":","}]})" << "G{A=|}";
    // A channel without any address is left out entirely, while an empty address between or beside
    // commas is kept. So "" gives no channel, but "," gives a channel with two empty addresses.
    QTest::newRow("empty urls drops the channel")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":""},{"name":"B","group":"G","urls":"b"}]})"
        << "G{B=b}";
    QTest::newRow("group left without channels stays")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":""},{"name":"B","group":"G"}]})" << "G{}";
    QTest::newRow("urls that is not a text drops the channel")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":["a","b"]}]})" << "G{}";
    QTest::newRow("missing channels and name") << R"({})" << "{}";
    QTest::newRow("urlList keeps addresses whole, before or after urls")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":"http://h/1_a,1_b/a.m3u8,http://x","urlList":["http://h/1_a,1_b/a.m3u8","http://x"]},)"
           R"({"name":"B","group":"G","urlList":["http://h/live/3282,8114/c.m3u8"],"urls":"http://h/live/3282,8114/c.m3u8"}]})"
        << "G{A=http://h/1_a,1_b/a.m3u8|http://x; B=http://h/live/3282,8114/c.m3u8}";
    QTest::newRow("urlList that is not an array leaves urls")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":"u1,u2","urlList":"x"},{"name":"B","group":"G","urls":"b","urlList":null}]})"
        << "G{A=u1|u2; B=b}";
    // An empty urlList array still takes precedence over urls, so the address "u" is not used as a
    // fallback and the channel goes away for lack of addresses.
    QTest::newRow("empty urlList drops the channel")
        << R"({"name":"G","channels":[{"name":"A","group":"G","urls":"u","urlList":[]}]})" << "G{}";
    // The group text is not replaced by the name of the enclosing group. The second channel has
    // neither name nor group, and as its empty group differs from "G", it prints as an empty name,
    // "@", an empty group and "=v".
    QTest::newRow("channel keeps its own group text")
        << R"({"name":"G","channels":[{"name":"A","group":"H","urls":"u"},{"urls":"v"}]})" << "G{A@H=u; @=v}";
}

void ChannelRecordsTest::groupFromJson()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);

    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    QCOMPARE(groupsText({ChannelList::fromJson(object)}), expected);

    // The fast reader takes only a whole array, so the single object is wrapped in brackets. Both
    // readers must reach the same expected text from the same row.
    const auto fast = ChannelList::listFromJsonText(QLatin1Char('[') + json + QLatin1Char(']'));
    QVERIFY(fast);
    QCOMPARE(groupsText(*fast), expected);
}

// Valid texts read exactly as QJsonDocument + ChannelList::fromJson read them; invalid
// ones are refused.
void ChannelRecordsTest::readerAgreesWithJsonDocument_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("valid");

    // An ordinary literal rather than a raw one, so that \t, \r and \n reach the reader as real
    // white space characters.
    QTest::newRow("white space everywhere, keys reordered")
        << " \t[ {\r\n \"channels\" : [ { \"urls\" : \"u,v\" , \"group\" : \"g\" , \"name\" : \"n\" } ] , \"name\" : \"G\" } ]\n"
        << true;
    QTest::newRow("unknown keys with nested values")
        << R"([{"x":{"a":[1,2,{"b":null}],"c":"}"},"name":"G","n2":-1.5e+3,"channels":[{"t":true,"f":false,"name":"n","urls":"u","z":[[]]}]}])"
        << true;
    QTest::newRow("escapes")
        << R"([{"name":"G\"\\\/\u00e9\ud83d\ude00\n\t\b\f\r","channels":[{"name":"a\u002Cb","group":"\u672a","urls":"x\u002cy,z"}]}])"
        << true;
    QTest::newRow("values of the wrong type")
        << R"([{"name":5,"channels":[{"name":null,"group":[],"urls":"u"},{"name":"m","urls":7}]},{"name":"H","channels":{"a":1}}])"
        << true;
    // Reads as six groups: five without name or channels for the elements that are not objects,
    // then G. A reader that skipped them would return one group.
    QTest::newRow("elements that are not objects")
        << R"([1,"s",null,[],true,{"name":"G","channels":[3,{"urls":"u"},"x",{}]}])" << true;
    // The row does not state which value wins. Whatever QJsonDocument does with a repeated key
    // sets the result, here for name, urls and channels in turn.
    QTest::newRow("duplicate keys")
        << R"([{"name":"A","channels":[{"urls":"u1","name":"a","urls":"u2"}],"name":"B"},{"channels":[{"urls":"w"}],"channels":[]}])"
        << true;
    // The first text has 16 plain characters before its first escape, so plain runs and escapes
    // meet well inside a text. The Hangul and full-width letters have the top bit of their UTF-16
    // unit set, which a signed 16-bit comparison would take for negative numbers.
    QTest::newRow("long texts with escapes and characters above U+7FFF")
        << R"([{"name":"abcdefghijklmnop\"qrstuvwxyz0123456789\\tail","channels":[{"name":"가나다라마바사아자차카타파하ｆｕｌｌ\u00e9",)"
           R"("group":"ｇｒｏｕｐｗｉｄｅｎａｍｅ","urls":"http://long.example.com/path/to/stream.m3u8,http://second.example.com/a\/b\u002c"}]}])"
        << true;
    // The numbers sit under a key the records do not use, so the row checks that each form is
    // passed over correctly and leaves one empty group.
    QTest::newRow("numbers") << R"([{"v":[0,-0,0.5,1e5,1E-5,123,-9.25e+10]}])" << true;
    QTest::newRow("urlList: elements of other types, duplicates, the last one a text")
        << R"([{"name":"G","channels":[{"name":"a","urlList":["u,1",2,null,"v"],"urls":"w"},)"
           R"({"name":"b","urlList":["x"],"urls":"y","urlList":"z"},{"name":"c","urlList":"z","urlList":["p,q"]}]}])"
        << true;
    QTest::newRow("empty array") << "[]" << true;
    QTest::newRow("empty group") << "[{}]" << true;
    // The outer array and the object add two levels to the nested ones: 2 + 1022 = 1024 is still
    // read, and 2 + 1023 = 1025 in the next row is refused.
    QTest::newRow("nesting at the limit") << "[{\"x\":" + nested(1022) + "}]" << true;
    QTest::newRow("nesting beyond the limit") << "[{\"x\":" + nested(1023) + "}]" << false;

    QTest::newRow("empty text") << "" << false;
    QTest::newRow("top level object") << R"({"name":"G","channels":[]})" << false;
    QTest::newRow("truncated") << R"([{"name":"G","channels":[{"urls":"u")" << false;
    QTest::newRow("garbage after the array") << "[]x" << false;
    QTest::newRow("trailing comma") << R"([{"name":"G"},])" << false;
    QTest::newRow("single quotes") << R"([{'name':'G'}])" << false;
    // The value belongs to an unused key, yet the whole text must be refused. Skipping a value
    // therefore has to check its syntax too, not just look for its end.
    QTest::newRow("leading zero") << R"([{"v":01}])" << false;
    QTest::newRow("bad escape") << R"([{"name":"a\qb"}])" << false;
    QTest::newRow("short unicode escape") << R"([{"name":"\u12"}])" << false;
    QTest::newRow("raw line break in a text") << "[{\"name\":\"a\nb\"}]" << false;
    // The bad character comes after 17 plain ones, so checking only the start of a text is not
    // enough. In the C++ literal, \x01 ends there because r is not a hex digit; a digit or a
    // letter from a to f would become part of the escape.
    QTest::newRow("raw control character deep in a long text")
        << "[{\"name\":\"abcdefghijklmnopq\x01rstuvwxyz\"}]" << false;
    // The doubled backslash gives the reader a proper \n escape, while \t puts a real tab into the
    // text. Control characters must still be refused after an escape has been decoded.
    QTest::newRow("raw tab after an escape") << "[{\"name\":\"abcdefghij\\nklmnopqrstu\tvwxyz\"}]" << false;
    QTest::newRow("unterminated long text") << "[{\"name\":\"abcdefghijklmnopqrstuvwxyz" << false;
    QTest::newRow("misspelt literal") << R"([{"v":tru}])" << false;
    QTest::newRow("missing colon") << R"([{"name" "G"}])" << false;
    QTest::newRow("number without digits after the point") << R"([{"v":1.}])" << false;
    QTest::newRow("unquoted key") << R"([{name:"G"}])" << false;
}

void ChannelRecordsTest::readerAgreesWithJsonDocument()
{
    QFETCH(QString, json);
    QFETCH(bool, valid);

    const auto fast = ChannelList::listFromJsonText(json);
    QCOMPARE(fast.has_value(), valid);
    if (!valid)
        return; // QJsonDocument tolerates some of these (raw line breaks, "\q", "1."): not compared
    const auto reference = readThroughJsonDocument(json);
    // Rows marked valid must be accepted by the generic reader as well, otherwise there is nothing
    // to compare with.
    QVERIFY(reference);
    // The text form comes first because its failure message is readable. It cannot show every
    // difference, as the single address "a|b" prints just like the two addresses "a" and "b", so
    // the records themselves are compared as well.
    QCOMPARE(groupsText(*fast), groupsText(*reference));
    QVERIFY(*fast == *reference);
}

void ChannelRecordsTest::storedKeyOrder()
{
    // No address here holds a comma, so the expected text has only the joined urls and no urlList.
    // The nameless second group checks that name and channels are written even when empty.
    QList<ChannelList> groups = {
        {QStringLiteral("News"), {{QStringLiteral("One"), QStringLiteral("News"), {QStringLiteral("a"), QStringLiteral("b")}}}},
        {QString(), {}},
    };
    // Compared as exact text, because parsing it into a QJsonObject would lose the order in which
    // the keys were written.
    QCOMPARE(ChannelList::listToJsonText(groups),
             QStringLiteral(R"([{"name":"News","channels":[{"name":"One","group":"News","urls":"a,b"}]},{"name":"","channels":[]}])"));
    // An address holding a comma: the array beside the joined text that older readers know.
    const QList<ChannelList> comma = {
        {QStringLiteral("G"), {{QStringLiteral("K"), QStringLiteral("G"), {QStringLiteral("http://h/1_a,1_b/a.m3u8"), QStringLiteral("http://x")}}}}};
    const char *const commaStored = R"([{"name":"G","channels":[{"name":"K","group":"G","urls":"http://h/1_a,1_b/a.m3u8,http://x",)"
                                    R"("urlList":["http://h/1_a,1_b/a.m3u8","http://x"]}]}])";
    QCOMPARE(ChannelList::listToJsonText(comma), QString::fromUtf8(commaStored));
    // Added only after the exact comparisons, so that the comparison with toJson() below also
    // covers a channel that has a urlList.
    groups.append(comma);

    const QList<MyChannelList> sources = {
        {QStringLiteral("Home"), QStringLiteral("http://h/list.m3u"), QStringLiteral("url")},
        {QStringLiteral("Disk"), QStringLiteral("/d/m3ufiles/x.txt"), QStringLiteral("file")},
    };
    QCOMPARE(MyChannelList::listToJsonText(sources),
             QStringLiteral(R"([{"name":"Home","url":"http://h/list.m3u","from":"url"},)"
                            R"({"name":"Disk","url":"/d/m3ufiles/x.txt","from":"file"}])"));

    // The QJsonObject forms hold the same content (in QJsonObject's own key order).
    QJsonArray groupObjects;
    for (const ChannelList &group : groups)
        groupObjects.append(group.toJson());
    // Both sides are compared as parsed values, which ignores key order and leaves only the
    // content to differ.
    QCOMPARE(QJsonDocument::fromJson(ChannelList::listToJsonText(groups).toUtf8()).array(), groupObjects);
    QJsonArray sourceObjects;
    for (const MyChannelList &source : sources)
        sourceObjects.append(source.toJson());
    QCOMPARE(QJsonDocument::fromJson(MyChannelList::listToJsonText(sources).toUtf8()).array(), sourceObjects);
}

void ChannelRecordsTest::writtenTextsSurviveEscaping()
{
    // Mixes the characters JSON must escape (quote, backslash and control characters up to \x1f)
    // with a slash, Chinese text and an emoji that takes two UTF-16 units. It has no comma, so it
    // stays one address when urls is split.
    const QString awkward = QStringLiteral("q\"b\\s/n\nr\rt\tc\x01\x1f 未分组 😀");
    const QList<ChannelList> groups = {{awkward, {{awkward, awkward, {awkward, QString()}}}}};
    const QString json = ChannelList::listToJsonText(groups);

    // The parse error is checked first, since a failed parse gives an empty document and the
    // lookups below would then fail with a less telling message.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject channel = doc.array().at(0).toObject().value(QLatin1String("channels")).toArray().at(0).toObject();
    QCOMPARE(doc.array().at(0).toObject().value(QLatin1String("name")).toString(), awkward);
    QCOMPARE(channel.value(QLatin1String("name")).toString(), awkward);
    // The second address is empty, so joining leaves a trailing comma. Reading must turn that back
    // into two addresses, which the comparison with groups then confirms.
    QCOMPARE(channel.value(QLatin1String("urls")).toString(), awkward + QLatin1Char(','));
    QCOMPARE(ChannelList::listFromJsonText(json), std::optional(groups));

    const QList<MyChannelList> sources = {{awkward, awkward, awkward}};
    const QJsonDocument sourcesDoc = QJsonDocument::fromJson(MyChannelList::listToJsonText(sources).toUtf8());
    QCOMPARE(MyChannelList::listFromJson(sourcesDoc.array()), sources);
}

void ChannelRecordsTest::sourceFromJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("fileSource");

    QTest::newRow("address source") << R"({"name":"A","url":"http://a/l.m3u","from":"url"})" << "A"
                                    << "http://a/l.m3u" << "url" << false;
    QTest::newRow("file source") << R"({"from":"file","url":"/p/x.txt","name":"F"})" << "F" << "/p/x.txt"
                                 << "file" << true;
    // A missing from reads as an empty text and counts as a file source, so isFileSource() cannot
    // simply be a check for "file".
    QTest::newRow("no from: file source") << R"({"name":"Old","url":"/p/y.m3u"})" << "Old" << "/p/y.m3u" << ""
                                          << true;
}

void ChannelRecordsTest::sourceFromJson()
{
    QFETCH(QString, json);
    const MyChannelList source = MyChannelList::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
    // QTEST compares with the named column of the current row, which is why only json is fetched
    // above.
    QTEST(source.name, "name");
    QTEST(source.url, "url");
    QTEST(source.from, "from");
    QTEST(source.isFileSource(), "fileSource");
    // Each source must be exactly one of the two kinds, including one without from.
    QCOMPARE(source.isUrlSource(), !source.isFileSource());
}

// Current and new lists are saved under different keys in the same format, so one test body serves
// both.
void ChannelRecordsTest::groupsRoundTripThroughStore_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("current lists") << PrefKeys::cachedChannelLists;
    QTest::newRow("new lists") << PrefKeys::cachedNewChannelLists;
}

void ChannelRecordsTest::groupsRoundTripThroughStore()
{
    QFETCH(QString, key);
    const Channel kept{QStringLiteral("央视一套"), QStringLiteral("央视"), {QStringLiteral("http://a/1"), QString(), QStringLiteral("http://a/2")}};
    // Saved with the others but absent from the expected result, because a channel without
    // addresses is dropped when read.
    const Channel noAddress{QStringLiteral("Silent"), QStringLiteral("央视"), {}};
    const QList<ChannelList> groups = {
        {QStringLiteral("央视"), {kept, noAddress}},
        {QStringLiteral("Empty \"quoted\""), {}},
    };
    Preferences prefs(m_store);
    ChannelListStore::saveGroups(prefs, key, groups);

    prefs = reopen();
    const auto raw = prefs.getRaw(key);
    QVERIFY(raw);
    QVERIFY(!raw->contains(QStringLiteral("http://"))); // stored protected
    // Decrypting the raw value directly shows that protection wraps plain JSON text, independently
    // of ChannelListStore's own reading.
    QVERIFY(QJsonDocument::fromJson(aesDecode(*raw).toUtf8()).isArray());

    const QList<ChannelList> expected = {{QStringLiteral("央视"), {kept}}, {QStringLiteral("Empty \"quoted\""), {}}};
    QCOMPARE(ChannelListStore::loadGroups(prefs, key), expected);
    QCOMPARE(readThroughJsonDocument(prefs.getProtected(key)), std::optional(expected));
}

void ChannelRecordsTest::parsedListsReadBackUnchanged()
{
    // The names "CCTV-5 (HD)" and "CCTV-5[2]" both reduce to CCTV-5 in the same group, so their
    // addresses end up in one channel. The comma in Comma's line separates two addresses, while
    // the one inside the parentheses of Isml's first address belongs to it.
    const QString m3u = QStringLiteral("#EXTM3U\n"
                                       "#EXTINF:-1 group-title=\"体育\",CCTV-5 (HD)\nhttp://s/5\n"
                                       "#EXTINF:-1,Comma\nhttp://c/a,http://c/b\n"
                                       "#EXTINF:-1 group-title=\"体育\",CCTV-5[2]\nhttp://s/5b\n"
                                       "#EXTINF:-1,Isml\nhttp://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false),http://h/b\n");
    // The second argument names the group for entries that have no group-title, here Comma and
    // Isml.
    const QList<ChannelList> parsed = ChannelListParser::parse(m3u, QStringLiteral("未分组"));
    QCOMPARE(groupsText(parsed), QStringLiteral("体育{CCTV-5=http://s/5|http://s/5b} 未分组{Comma=http://c/a|http://c/b; "
                                                "Isml=http://h/x.isml/.m3u8(format=m3u8-aapl,audio-only=false)|http://h/b}"));

    Preferences prefs(m_store);
    ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, parsed);
    // Isml makes this more than a plain round trip: its first address contains a comma, so it
    // comes back whole only because urlList is stored beside urls.
    QCOMPARE(ChannelListStore::loadGroups(reopen(), PrefKeys::cachedChannelLists), parsed);
}

// Each stored value fails at a different step: one was never protected, the others are protected
// but do not hold a valid array of groups.
void ChannelRecordsTest::unreadableGroupsReadAsNone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("protect");

    QTest::newRow("not protected") << R"([{"name":"G","channels":[]}])" << false;
    QTest::newRow("protected object") << R"({"name":"G","channels":[]})" << true;
    QTest::newRow("protected broken JSON") << R"([{"name":"G")" << true;
    QTest::newRow("protected empty text") << "" << true;
}

void ChannelRecordsTest::unreadableGroupsReadAsNone()
{
    QFETCH(QString, stored);
    QFETCH(bool, protect);

    Preferences prefs(m_store);
    // Nothing is stored yet, so this covers the missing key before the bad value is written.
    QVERIFY(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists).isEmpty());
    if (protect)
        prefs.setProtected(PrefKeys::cachedChannelLists, stored);
    else
        prefs.setText(PrefKeys::cachedChannelLists, stored);
    // Makes sure the value really is in the store. Without this, the empty result below could just
    // mean that the key is missing.
    QVERIFY(prefs.getRaw(PrefKeys::cachedChannelLists));
    QVERIFY(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists).isEmpty());

    // The same store reads a valid value, so the emptiness above is the value's doing.
    prefs.setProtected(PrefKeys::cachedChannelLists, QStringLiteral(R"([{"name":"G","channels":[]}])"));
    QCOMPARE(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists).size(), 1);
}

void ChannelRecordsTest::sourcesRoundTripThroughStore()
{
    const QList<MyChannelList> sources = {
        {QStringLiteral("家"), QStringLiteral("http://h/l.m3u"), QStringLiteral("url")},
        {QStringLiteral("Disk"), QStringLiteral("/d/m3ufiles/x.txt"), QStringLiteral("file")},
    };
    Preferences prefs(m_store);
    ChannelListStore::saveSources(prefs, sources);
    prefs = reopen();
    QCOMPARE(ChannelListStore::loadSources(prefs), sources);
    // The name key comes first in the protected text too, so the written key order reaches the
    // store unchanged.
    QVERIFY(prefs.getProtected(PrefKeys::cachedMyChannelLists).startsWith(QStringLiteral(R"([{"name":"家","url":)")));

    // An entry written before sources had "from" loads as a file source.
    prefs.setProtected(PrefKeys::cachedMyChannelLists, QStringLiteral(R"([{"name":"Old","url":"/d/o.m3u"}])"));
    const QList<MyChannelList> old = ChannelListStore::loadSources(prefs);
    QCOMPARE(old.size(), 1);
    QVERIFY(old.first().isFileSource());

    // Saving an empty list removes the key instead of storing "[]", and the removal has to last
    // through a reopen.
    ChannelListStore::saveSources(prefs, {});
    prefs = reopen();
    QVERIFY(!prefs.getRaw(PrefKeys::cachedMyChannelLists));
    QVERIFY(ChannelListStore::loadSources(prefs).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The macro needs only the class
// declaration, which is why test definitions may follow it.
QTEST_GUILESS_MAIN(ChannelRecordsTest)
void ChannelRecordsTest::acceptedReloadOfALargeList_data()
{
    QTest::addColumn<bool>("contentKept");
    QTest::newRow("new text kept") << true;
    QTest::newRow("new text missing") << false;
}

// Lists of megabytes live on disk only; accepting the reload copies them there, and the
// copy, not the source, is what a later start reads.
void ChannelRecordsTest::acceptedReloadOfALargeList()
{
    QFETCH(bool, contentKept);
    ChannelList group{QStringLiteral("Big"), {}};
    QString text = QStringLiteral("#EXTM3U\n");
    for (int i = 0; i < 20000; ++i) {
        const QString url = QStringLiteral("http://s/%1").arg(i);
        group.channels.append({QStringLiteral("Channel %1").arg(i), group.name, {url}});
        text += QStringLiteral("#EXTINF:-1 group-title=\"Big\",Channel %1\n%2\n").arg(i).arg(url);
    }
    const QList<ChannelList> groups{group};
    {
        Preferences prefs(m_store);
        // Old lists and a playing index are put in place first, so the test can tell that
        // accepting replaces the lists and clears the index, which pointed into the old ones.
        ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, {{QStringLiteral("Old"), {}}});
        prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 7);
        const QByteArray storedGroups = ChannelListStore::protectGroups(groups);
        QVERIFY(storedGroups.size() > 1024 * 1024); // large enough to be kept on disk only
        // protectGroups has already protected these bytes, so they are stored raw; protecting them
        // again would make them unreadable to loadGroups.
        prefs.setRawUtf8(PrefKeys::cachedNewChannelLists, storedGroups);
        if (contentKept)
            prefs.setRawUtf8(PrefKeys::cachedNewContent, ChannelListStore::protectText(text));
        // Written out before accepting, so that the large value is already on disk when
        // acceptReload has to copy it.
        m_store->flush();

        QVERIFY(ChannelListStore::acceptReload(prefs));
        QVERIFY(!ChannelListStore::acceptReload(prefs)); // nothing is kept any more
        // Checked once in the running store and again after reopening, since a copy could look
        // right in one and be missing from the other.
        QCOMPARE(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists), groups);
    }
    Preferences prefs = reopen();
    QCOMPARE(ChannelListStore::loadGroups(prefs, PrefKeys::cachedChannelLists), groups);
    // Without new text the content must read as empty, whether the key is absent or holds nothing,
    // hence the empty fallback.
    QCOMPARE(ChannelListStore::textFromStored(prefs.getRawUtf8(PrefKeys::cachedContent).value_or(QByteArray())),
             contentKept ? text : QString());
    QVERIFY(!prefs.has(PrefKeys::cachedNewChannelLists));
    QCOMPARE(prefs.has(PrefKeys::cachedNewContent), contentKept); // overwritten by the next change, never removed
    QVERIFY(!prefs.getInt(PrefKeys::cachedPlayingChannelIndex));
}

#include "ChannelRecordsTest.moc"
