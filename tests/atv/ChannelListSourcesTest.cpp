/*
 * Exercises how IPTV channel list sources are added, renamed and deleted, driving the add,
 * settings and edit screens directly instead of through key events for most steps. Addresses are
 * fetched from a local HTTP server and files come from a fake picker, so a test sets up an answer,
 * triggers the page, waits until it is idle, and then checks toasts, navigation, stored
 * preferences and copied files. Pages that fetch or import finish asynchronously, so their results
 * may be read only after that wait. The add page hands its source back as a navigation result,
 * which either the test itself or the settings screen receives.
 */
#include "GroupsText.h"
#include "SourceScreensFixture.h"
#include "TestHttpServer.h"
#include "atv/ChannelListActionDialog.h"
#include "atv/ChannelListAddPage.h"
#include "atv/ChannelListEditPage.h"
#include "atv/ChannelListFileImport.h"
#include "atv/ChannelListStore.h"
#include "atv/TvSettingPage.h"
#include "platform/text/TextDecoding.h"
#include "tool/PrefKeys.h"

#include <QRegularExpression>

#include <QtTest>

namespace {

const QByteArray kText = "Alpha,http://x/a\nBeta,Sport,http://x/b\n";
// Expected form of kText after parsing. Alpha's line has two fields and so no group, which puts it
// under "Undefined Group"; in Beta's line the middle field, Sport, is the group.
const QString kTextGroups = QStringLiteral("Undefined Group{Alpha=http://x/a} Sport{Beta=http://x/b}");

// A valid list padded with a line the parser skips, to an exact size.
QByteArray listOfSize(qsizetype size)
{
    // The real line takes 13 bytes, so a request for 2097152 bytes adds 2097139 '#' characters.
    // The size must be at least 13 for the result to match it.
    QByteArray bytes = "A,http://x/a\n";
    bytes += QByteArray(size - bytes.size(), '#');
    return bytes;
}

// Names of the plain files in a folder. A folder that does not exist gives an empty list too, so
// callers can check that nothing was copied without creating it first.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files);
}

} // namespace

// QtTest runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. init() and cleanup() run around every row, so preferences, toasts, picker and server
// start fresh and rows do not depend on their order.
class ChannelListSourcesTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<SourceScreensFixture> m_fx;
    std::unique_ptr<TestHttpServer> m_server;
    // Written only by the callback in pushAddPage(). Tests that open the add page through
    // TvSettingPage leave this and m_closed untouched and must look at the settings screen or the
    // store instead.
    QVariant m_result;
    bool m_closed = false;

    // The add screen as the settings screen opens it; its result is kept.
    QPointer<ChannelListAddPage> pushAddPage(const QString &name, const QString &url = {})
    {
        auto *page = new ChannelListAddPage(m_fx->context);
        // The navigator takes the raw pointer and may delete the page once it closes, which is why
        // callers get a QPointer rather than a plain one.
        m_fx->nav->push(page, [this](const QVariant &result) {
            m_closed = true;
            m_result = result;
        });
        // The name goes in before the address. A non-empty name counts as typed and survives
        // setUrl(), while an empty one lets setUrl() fill the name in from the address.
        page->setName(name);
        page->setUrl(url);
        return page;
    }
    QString m3uDir() const { return QDir(m_fx->documents()).filePath("m3ufiles"); }
    // Spins the event loop until the page has finished its fetch or import, for up to 20 seconds.
    // Call it after done() or addFromFile() and before checking any outcome.
    void waitIdle(ChannelListAddPage *page)
    {
        // Success closes the page and may destroy it during the wait. The guard then turns null,
        // which counts as idle, so busy() is not called on a dead object.
        QPointer<ChannelListAddPage> guard(page);
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->busy(), 20000);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<SourceScreensFixture>();
        m_server = std::make_unique<TestHttpServer>();
        m_result = {};
        m_closed = false;
    }
    void cleanup()
    {
        m_server.reset();
        m_fx.reset();
    }

    void doneRefusesAnEmptyAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("no address") << "tv" << "";
        QTest::newRow("address of spaces") << "tv" << " \t ";
        QTest::newRow("neither name nor address") << "" << "";
    }
    void doneRefusesAnEmptyAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        auto page = pushAddPage(name, url);
        // The refusal is immediate: no wait is needed before the toast is checked, and the page is
        // neither busy nor closed afterwards, so the user can correct the address.
        page->done();
        QCOMPARE(m_fx->toasts, QStringList{"Url Can Not Be Null"});
        QVERIFY(!page->busy());
        QVERIFY(!m_closed);
    }

    void addressGetsSchemeAndName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("host and path") << "iptv.example.com/live/tv.m3u" << "http://iptv.example.com/live/tv.m3u" << "iptv.example.com";
        QTest::newRow("host and port") << " example.com:8080/a.txt " << "http://example.com:8080/a.txt" << "example.com";
        QTest::newRow("address with a number") << "192.168.1.9:81/tv.txt" << "http://192.168.1.9:81/tv.txt" << "192.168.1.9";
        QTest::newRow("https kept") << "https://tv.example.org/x.m3u" << "https://tv.example.org/x.m3u" << "tv.example.org";
        // The scheme is recognised whatever its case and the address stays exactly as typed, but
        // the name derived from it has the host in lower case.
        QTest::newRow("scheme in capitals kept") << "HTTP://TV.example.org/x" << "HTTP://TV.example.org/x" << "tv.example.org";
        QTest::newRow("local file") << "file:///home/u/my.list.m3u" << "file:///home/u/my.list.m3u" << "my.list";
        QTest::newRow("path on this machine") << "/home/u/tv.m3u" << "/home/u/tv.m3u" << "tv";
        QTest::newRow("nothing") << "  " << "" << "";
    }
    void addressGetsSchemeAndName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(ChannelListAddPage::withScheme(typed), address);
        QCOMPARE(ChannelListAddPage::nameForAddress(typed), name);
    }

    // The name follows the address until the user gives one, and again once they clear it.
    void nameFollowsTheAddressUntilTyped()
    {
        auto page = pushAddPage("");
        // The two addresses imitate typing: the name is already set from the first, and the second
        // must still replace it, because a derived name does not count as one the user gave.
        page->setUrl("tv.example");
        QCOMPARE(page->name(), QStringLiteral("tv.example"));
        page->setUrl("tv.example.com/a.m3u");
        QCOMPARE(page->name(), QStringLiteral("tv.example.com"));
        page->setName("Mine");
        page->setUrl("other.example/b.m3u");
        QCOMPARE(page->name(), QStringLiteral("Mine"));
        page->setName("");
        page->setUrl("third.example/c.m3u");
        QCOMPARE(page->name(), QStringLiteral("third.example"));
    }

    // Only the address is given, without a scheme: the source is named after its host.
    void doneWithTheAddressAlone()
    {
        TestHttpServer::Answer answer;
        answer.body = kText;
        m_server->setAnswer("/tv.txt", answer);
        const QString bare = QStringLiteral("127.0.0.1:%1/tv.txt").arg(m_server->port());
        auto page = pushAddPage("", bare);
        // setUrl() has already filled the name with the host. Clearing it again makes done() find
        // an empty name, so the name in the result must come from done() itself.
        page->setName(""); // left empty as it is fetched
        page->done();
        // The completed address is visible on the page as soon as done() returns, before the
        // answer arrives. It has to be read here, since the page may be gone after waitIdle().
        QCOMPARE(page->url(), "http://" + bare);
        waitIdle(page);
        QVERIFY(m_fx->toasts.isEmpty());
        QVERIFY(m_closed);
        QCOMPARE(m_result.value<MyChannelList>(), (MyChannelList{"127.0.0.1", "http://" + bare, "url"}));
        // Checking the list and accepting the source share one request; a second fetch would show
        // up here.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void doneFetchesAndValidates_data()
    {
        QTest::addColumn<int>("status"); // 0: connection refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast"); // "" = accepted
        QTest::newRow("200 with a list") << 200 << kText << "";
        QTest::newRow("204") << 204 << QByteArray() << "The server answered 204: no list at this address";
        // The body is a valid list, so this row shows that the status decides first: an error
        // status is refused whatever comes with it.
        QTest::newRow("404") << 404 << kText << "The server answered 404: no list at this address";
        QTest::newRow("500") << 500 << QByteArray("oops") << "The server answered 500: it has a fault of its own; try again later";
        // An empty body counts as no list even with status 200, and the toast has the same wording
        // as for 204 and 404.
        QTest::newRow("empty body") << 200 << QByteArray() << "The server answered 200: no list at this address";
        QTest::newRow("connection refused") << 0 << QByteArray()
                                            << "No connection: the server refused it; check the address's port and that the server runs";
        QTest::newRow("web page") << 200 << QByteArray("<!DOCTYPE html><html><body>Log in, please</body></html>")
                                  << "The address gave a web page, not a channel list; check the address";
        QTest::newRow("no channels") << 200 << QByteArray("nothing here") << "Get Channels Faild";
        QTest::newRow("GBK list") << 200 << QByteArray("\xD6\xD0\xD1\xEB\xCC\xA8,http://x/1\n") << "";
        // 0xE9 followed by a comma is valid neither in UTF-8, which wants a continuation byte
        // there, nor in GBK, whose second byte cannot be a comma. The GBK row above decodes and is
        // accepted.
        QTest::newRow("unreadable text") << 200 << QByteArray("Caf\xe9,http://x/1\n") << "File Content Error";
    }
    void doneFetchesAndValidates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, toast);
        TestHttpServer::Answer answer;
        answer.status = status;
        answer.body = body;
        m_server->setAnswer("/tv.txt", answer);
        // With status 0 the request goes to an address that refuses connections, so the answer
        // registered on the server is not used.
        const QString url = status ? m_server->url("/tv.txt").toString() : SourceScreensFixture::refusedUrl();
        // The added spaces must be gone from the result: "  My TV " comes back as "My TV" and the
        // address equals url exactly.
        auto page = pushAddPage("  My TV ", "  " + url + "  ");
        page->done();
        QVERIFY(page->busy());
        waitIdle(page);
        QVERIFY(!LoadingOverlay::instance().shown());
        if (!toast.isEmpty()) {
            QCOMPARE(m_fx->toasts, QStringList{toast});
            // One toast, one entry: the loading overlay was already hidden when the message
            // appeared. Showing the toast before hiding the overlay would record true.
            QCOMPARE(m_fx->overlayAtToast, QList<bool>{false});
            QVERIFY(!m_closed);
            return;
        }
        QVERIFY(m_fx->toasts.isEmpty());
        QVERIFY(m_closed);
        // The fields are name, address and origin. The origin is "url" for a fetched source and
        // "file" for an imported one.
        QCOMPARE(m_result.value<MyChannelList>(), (MyChannelList{"My TV", url, "url"}));
        // Validating writes nothing: the list is loaded only from the settings screen.
        QVERIFY(!m_fx->prefs.getRaw(PrefKeys::cachedChannelLists));
    }

    void importFromFile_data()
    {
        QTest::addColumn<QString>("fileName"); // "" = nothing chosen
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("toast");    // "" = none
        QTest::addColumn<QString>("extension"); // "" = not imported
        QTest::newRow("m3u") << "list.m3u" << QByteArray("#EXTM3U\n#EXTINF:-1,One\nhttp://x/1\n") << "" << "m3u";
        QTest::newRow("txt") << "list.txt" << kText << "" << "txt";
        // The type check ignores case, and the copy gets the extension in lower case: LIST.M3U is
        // stored with .m3u.
        QTest::newRow("upper-case type, lower-case copy") << "LIST.M3U" << kText << "" << "m3u";
        QTest::newRow("mixed-case txt") << "channels.TxT" << kText << "" << "txt";
        QTest::newRow("type only inside the name") << "notes.m3u.bak" << kText << "Only Support M3u Or Txt" << "";
        QTest::newRow("no extension") << "m3ulist" << kText << "Only Support M3u Or Txt" << "";
        QTest::newRow("other type") << "list.csv" << kText << "Only Support M3u Or Txt" << "";
        // The limit includes its own value: 2 MiB is 2 * 1024 * 1024 = 2097152 bytes, which is
        // accepted, and one byte more is refused.
        QTest::newRow("exactly 2 MiB") << "big.txt" << listOfSize(2097152) << "" << "txt";
        QTest::newRow("one byte over 2 MiB") << "big.txt" << listOfSize(2097153) << "File Size Too Large" << "";
        QTest::newRow("empty") << "empty.txt" << QByteArray() << "File Content Null" << "";
        // Text with neither a comma nor an address is rejected as content before parsing, while
        // "a,b,c" in the next row has commas and fails only because it yields no channels. The
        // fetch path differs: "nothing here" has no comma either, yet it gets the no-channels
        // toast there.
        QTest::newRow("neither comma nor address") << "words.txt" << QByteArray("just words") << "File Content Error" << "";
        QTest::newRow("no channels") << "bad.txt" << QByteArray("a,b,c") << "Get Channels Faild" << "";
        QTest::newRow("GBK") << "gbk.txt" << QByteArray("\xD6\xD0\xD1\xEB\xCC\xA8,http://x/1\n") << "" << "txt";
        // The literal has 34 UTF-16 units, hence 2 * 34 bytes after the two-byte mark; change both
        // together. FF FE announces little-endian text, so the raw memory of the literal matches
        // it only on a little-endian machine.
        QTest::newRow("UTF-16 with a mark") << "wide.m3u" << QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(reinterpret_cast<const char *>(u"#EXTM3U\n#EXTINF:-1,One\nhttp://x/1\n"), 2 * 34) << "" << "m3u";
        QTest::newRow("no text encoding fits") << "latin1.txt" << QByteArray("Caf\xe9,http://x/1\n") << "File Content Error" << "";
        QTest::newRow("nothing chosen") << "" << QByteArray() << "" << "";
    }
    void importFromFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, toast);
        QFETCH(QString, extension);
        if (!fileName.isEmpty())
            m_fx->picker->answer = m_fx->writeFile(fileName, bytes);
        auto page = pushAddPage(" Disk ");
        page->addFromFile();
        waitIdle(page);

        // The picker checks hold for every row, refused and cancelled ones included: it opens
        // once, with a single filter for both types, starting in the documents folder.
        QCOMPARE(m_fx->picker->calls, 1);
        QCOMPARE(m_fx->picker->types.size(), 1);
        QCOMPARE(m_fx->picker->types.first().label, QStringLiteral("text"));
        QCOMPARE(m_fx->picker->types.first().extensions, QStringList({"txt", "m3u"}));
        QCOMPARE(m_fx->picker->startDirectory, m_fx->documents());
        QCOMPARE(m_fx->toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        QVERIFY(!LoadingOverlay::instance().shown());
        // A refused or cancelled import keeps the page open and leaves no copy behind. When
        // nothing is chosen there is no toast either.
        if (extension.isEmpty()) {
            QVERIFY(!m_closed);
            QVERIFY(filesIn(m3uDir()).isEmpty());
            return;
        }
        QVERIFY(m_closed);
        const auto source = m_result.value<MyChannelList>();
        QCOMPARE(source.name, QStringLiteral("Disk"));
        QCOMPARE(source.from, QStringLiteral("file"));
        const QStringList copies = filesIn(m3uDir());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(source.url, QDir(m3uDir()).filePath(copies.first()));
        // The copy is named by a UUID, a dot and the extension. The third block must begin with 1,
        // which marks a version 1 UUID, and the group captures what follows the dot.
        static const QRegularExpression v1Name("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}\\.(.*)$");
        const auto match = v1Name.match(copies.first());
        QVERIFY2(match.hasMatch(), qPrintable(copies.first()));
        QCOMPARE(match.captured(1), extension);
        QFile copy(source.url);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // decode() is dereferenced here, which needs a value; the row whose bytes fit no encoding
        // has already returned above. For the GBK and UTF-16 rows the copy therefore differs from
        // the chosen file byte for byte but holds the same text.
        QCOMPARE(QString::fromUtf8(copy.readAll()), *TextDecoding::decode(bytes)); // kept as UTF-8
    }

    // Left without a name, a list from a file is named after the file.
    void importNamesTheListAfterItsFile_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::newRow("no name") << "" << "My Channels.m3u" << "My Channels";
        // Spaces count as no name. Only the last extension is dropped, so sport.tv.txt gives
        // "sport.tv".
        QTest::newRow("name of spaces") << "   " << "sport.tv.txt" << "sport.tv";
        QTest::newRow("typed name kept") << "Kitchen" << "list.m3u" << "Kitchen";
    }
    void importNamesTheListAfterItsFile()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        m_fx->picker->answer = m_fx->writeFile(fileName, kText);
        auto page = pushAddPage(typedName);
        page->addFromFile();
        waitIdle(page);
        QVERIFY(m_fx->toasts.isEmpty());
        QVERIFY(m_closed);
        QCOMPARE(m_result.value<MyChannelList>().name, name);
    }

    // The copy's name is the given id, a dot, and the lower-cased text after the last dot of the
    // file name. The dot is there even when no extension follows, giving "U.", and a dot in a
    // folder name does not count. Type checking is not done here: the .bak name passes, though
    // importing such a file is refused.
    void copyFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("m3u") << "/home/u/list.m3u" << "U.m3u";
        QTest::newRow("last dot wins") << "/home/u/notes.m3u.bak" << "U.bak";
        QTest::newRow("lower-case copy") << "/home/u/LIST.M3U" << "U.m3u";
        QTest::newRow("dot only in a folder") << "/home/u/tv.d/m3ulist" << "U.";
        QTest::newRow("no dot") << "/home/u/m3ulist" << "U.";
    }
    void copyFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(ChannelListFileImport::copyFileName("U", chosen), name);
    }

    void importedSourceOutlivesTheChosenFile()
    {
        const QString original = m_fx->writeFile("mine.txt", kText);
        m_fx->picker->answer = original;
        auto *settings = new TvSettingPage(m_fx->context, "menu");
        m_fx->nav->push(settings);
        settings->addChannelList();
        auto *add = m_fx->nav->topAs<ChannelListAddPage>();
        QVERIFY(add);
        add->setName("Mine");
        add->addFromFile();
        // The add page closes itself once the import is finished, and the settings screen has then
        // received the source.
        QTRY_COMPARE(m_fx->nav->top(), settings);
        QCOMPARE(settings->names(), QStringList{"Mine"});
        const QList<MyChannelList> stored = ChannelListStore::loadSources(m_fx->prefs);
        QCOMPARE(stored, settings->sources());
        // The stored address must point at the copy in m3ufiles, not at the file the user picked.
        QVERIFY(stored.first().url.startsWith(m3uDir() + "/"));
        QCOMPARE(settings->focusIndex(), 0);

        // With the original gone, loading row 0 can succeed only by reading the copy. The groups
        // compared at the end prove that it was read and parsed.
        QVERIFY(QFile::remove(original));
        settings->_changeChannelList(0);
        QTRY_COMPARE(m_fx->nav->depth(), 1);
        QVERIFY(m_fx->toasts.isEmpty());
        QCOMPARE(groupsText(ChannelListStore::loadGroups(m_fx->prefs, PrefKeys::cachedChannelLists)), kTextGroups);
    }

    void addControlRespectsTheLimit_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<bool>("opens");
        // The limit is checked before the add page opens. With 49 sources there is room for a
        // fiftieth, so the page opens; with 50 only the toast appears.
        QTest::newRow("49 sources") << 49 << true;
        QTest::newRow("50 sources") << 50 << false;
    }
    void addControlRespectsTheLimit()
    {
        QFETCH(int, existing);
        QFETCH(bool, opens);
        QList<MyChannelList> sources;
        for (int i = 0; i < existing; ++i)
            sources.append({QString::number(i), "http://h/" + QString::number(i), "url"});
        ChannelListStore::saveSources(m_fx->prefs, sources);
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        settings->addChannelList();
        // topAs() gives null when the top page is of another type, so comparing it with null tells
        // whether the add page opened.
        QCOMPARE(m_fx->nav->topAs<ChannelListAddPage>() != nullptr, opens);
        QCOMPARE(m_fx->toasts, opens ? QStringList() : QStringList{"Limit 50"});
        QCOMPARE(ChannelListStore::loadSources(m_fx->prefs).size(), existing);
    }

    void addFromAddressAppendsAndSaves()
    {
        TestHttpServer::Answer answer;
        answer.body = kText;
        m_server->setAnswer("/tv.txt", answer);
        ChannelListStore::saveSources(m_fx->prefs, {{"first", "http://h/1", "url"}});
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        settings->addChannelList();
        auto *add = m_fx->nav->topAs<ChannelListAddPage>();
        QVERIFY(add);
        add->setName("second");
        add->setUrl(m_server->url("/tv.txt").toString());
        add->done();
        QTRY_COMPARE(m_fx->nav->top(), settings);
        const QList<MyChannelList> expected{{"first", "http://h/1", "url"}, {"second", m_server->url("/tv.txt").toString(), "url"}};
        QCOMPARE(ChannelListStore::loadSources(m_fx->prefs), expected);
        // The new source goes to the end and takes the focus: row 1, after the existing row 0.
        QCOMPARE(settings->focusIndex(), 1);
        // Going back from the add screen adds nothing.
        settings->addChannelList();
        // Popping the page passes no source back, and the settings screen must leave the stored
        // list as it was.
        m_fx->nav->pop();
        QCOMPARE(ChannelListStore::loadSources(m_fx->prefs), expected);
    }

    void renameThroughTheRowMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("toast"); // "" = renamed
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "  New name " << "" << "New name";
        QTest::newRow("spaces only") << "    " << "Name Can No Be Null" << "Old";
        QTest::newRow("empty") << "" << "Name Can No Be Null" << "Old";
    }
    void renameThroughTheRowMenu()
    {
        QFETCH(QString, typed);
        QFETCH(QString, toast);
        QFETCH(QString, stored);
        // Two sources, with the second one renamed, so that a change to the wrong row or to the
        // address or origin would show in the comparison.
        ChannelListStore::saveSources(m_fx->prefs, {{"Keep", "/k.txt", "file"}, {"Old", "http://h/old", "url"}});
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        QVERIFY(settings->_onKeyLongPressed(1, InputAction::Select));
        auto *menu = m_fx->nav->topAs<ChannelListActionDialog>();
        QVERIFY(menu);
        menu->rename();
        auto *edit = m_fx->nav->topAs<ChannelListEditPage>();
        QVERIFY(edit);
        QCOMPARE(edit->name(), QStringLiteral("Old"));
        edit->setName(typed);
        edit->save();
        QCOMPARE(m_fx->toasts, toast.isEmpty() ? QStringList() : QStringList{toast});
        // After a successful rename both the edit page and the row menu are gone and the settings
        // screen is on top. A refused name keeps the edit page open.
        QCOMPARE(m_fx->nav->top() == settings, toast.isEmpty());
        const QList<MyChannelList> expected{{"Keep", "/k.txt", "file"}, {stored, "http://h/old", "url"}};
        QCOMPARE(ChannelListStore::loadSources(m_fx->prefs), expected);
        QCOMPARE(settings->sources(), expected);
    }

    // After a deletion the focus stays at the same index, limited to the new last row: deleting
    // row 2 of 3 leaves rows 0 and 1, so the focus moves to 1. With no rows left it is -1.
    void deleteLeavesTheLoadedListsAlone_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("focusIndex");
        QTest::newRow("middle row") << 3 << 1 << 1;
        QTest::newRow("last row") << 3 << 2 << 1;
        QTest::newRow("only row removes the key") << 1 << 0 << -1;
    }
    void deleteLeavesTheLoadedListsAlone()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, focusIndex);
        QList<MyChannelList> sources;
        for (int i = 0; i < count; ++i)
            sources.append({QString::number(i), "http://h/" + QString::number(i), "url"});
        ChannelListStore::saveSources(m_fx->prefs, sources);
        // The loaded groups and the cached address both belong to the row about to be deleted, the
        // case in which deletion could most easily take them along. Both must be unchanged at the
        // end.
        ChannelListStore::saveGroups(m_fx->prefs, PrefKeys::cachedChannelLists,
                                     {{"G", {{"C", "G", {"http://h/" + QString::number(index)}}}}});
        m_fx->prefs.setProtected(PrefKeys::cachedUrl, "http://h/" + QString::number(index));
        const auto listsBefore = m_fx->prefs.getRaw(PrefKeys::cachedChannelLists);
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        settings->openRowMenu(index);
        m_fx->nav->topAs<ChannelListActionDialog>()->remove();
        QCOMPARE(m_fx->nav->top(), settings); // no confirmation
        sources.removeAt(index);
        QCOMPARE(settings->sources(), sources);
        QCOMPARE(ChannelListStore::loadSources(m_fx->prefs), sources);
        // Removing the last source drops the preference key altogether instead of storing an empty
        // list.
        QCOMPARE(m_fx->prefs.getRaw(PrefKeys::cachedMyChannelLists).has_value(), !sources.isEmpty());
        QCOMPARE(settings->focusIndex(), focusIndex);
        QCOMPARE(m_fx->prefs.getRaw(PrefKeys::cachedChannelLists), listsBefore);
        QCOMPARE(m_fx->prefs.getProtected(PrefKeys::cachedUrl), "http://h/" + QString::number(index));
    }

    void toastsFollowTheLanguage()
    {
        Language::apply(true);
        QList<MyChannelList> sources;
        for (int i = 0; i < 50; ++i)
            sources.append({QString::number(i), "http://h/" + QString::number(i), "url"});
        ChannelListStore::saveSources(m_fx->prefs, sources);
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        // 50 sources are stored, so this call only produces the limit toast. The add page for the
        // other two messages has to be pushed directly.
        settings->addChannelList();
        auto add = pushAddPage(" ", " ");
        // The refused empty address leaves the page open, so the same page can go on to try the
        // address that refuses the connection.
        add->done();
        add->setName("n");
        add->setUrl(SourceScreensFixture::refusedUrl());
        add->done();
        waitIdle(add);
        // The language is shared by all tests, so it is switched back before the comparison: a
        // failing QCOMPARE returns at once and would leave later tests with Chinese toasts.
        Language::apply(false);
        QCOMPARE(m_fx->toasts, QStringList({"最多添加50个", "网络地址不能为空",
                                            "无法连接：服务器拒绝连接，请检查地址中的端口以及服务器是否在运行"}));
    }

    // A false return means that the row did not use the key. Long-pressing Select is the one that
    // opens the row menu, as the rename test shows; the keys here must neither start loading nor
    // open anything.
    void rowKeysAcceptOnlySelect()
    {
        ChannelListStore::saveSources(m_fx->prefs, {{"a", "http://h/a", "url"}});
        auto *settings = new TvSettingPage(m_fx->context, "home");
        m_fx->nav->push(settings);
        QVERIFY(!settings->_onKeyPressed(0, InputAction::Left)); // left to the frame's focus movement
        QVERIFY(!settings->_onKeyPressed(0, InputAction::Menu)); // comes back as the long press
        QVERIFY(!settings->_onKeyLongPressed(0, InputAction::Back));
        QVERIFY(!settings->busy());
        QCOMPARE(m_fx->nav->top(), settings);
    }
};

// The class is declared in a .cpp file, so the moc output must be included below it, or its
// Q_OBJECT functions would be undefined at link time.
QTEST_MAIN(ChannelListSourcesTest)
#include "ChannelListSourcesTest.moc"
