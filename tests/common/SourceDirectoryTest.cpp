/*
 * Checks a SourceDirectory against a preference store in a temporary directory: which key each
 * list and choice is written under, which Qt signals a change raises and which bus events follow.
 * Results are read back through the directory and, for the stored form, straight from the
 * preferences. Signals are counted as soon as the call returns, while bus events arrive later
 * through the event loop and are gathered by delivered(). The last tests cover how lists and
 * choices relate: a removed source stays chosen, and an account edit reaches both.
 */
#include "common/ServerRecords.h"
#include "common/SourceDirectory.h"
#include "common/SourceRoutes.h"
#include "platform/store/PreferenceStore.h"
#include "tool/EventBus.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using List = SourceDirectory::List;

NetworkFolder folder(const QString &protocol, const QString &name, const QString &type, const QString &address = {})
{
    NetworkFolder f;
    f.name = name;
    f.protocol = protocol;
    f.type = type;
    f.path = "/" + name;
    if (!address.isEmpty()) {
        f.networkAddress = address;
        f.userName = "viewer";
        f.password = "old";
    }
    return f;
}

} // namespace

// Needed to carry these enums through the test data columns and to read them back from the signal
// spies with value<>(). The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(SourceDirectory::List)
Q_DECLARE_METATYPE(MediaSection)

// The source lists and chosen sources, in their stored forms, and who is told of a change.
class SourceDirectoryTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Numbers the store files p1.sqlite, p2.sqlite and so on, since m_dir outlives the single test
    // and a reused name would bring back earlier entries.
    int m_stores = 0;
    Preferences m_prefs;
    EventBus m_bus;
    // Holds a pointer to m_bus, so it is declared after the bus and destroyed before it.
    std::unique_ptr<SourceDirectory> m_directory;

    // Events published so far: delivery is queued, so a marker published last is awaited.
    template <typename Event>
    QList<NetworkFolder> delivered(std::function<void()> act)
    {
        QList<NetworkFolder> folders;
        bool marker = false;
        // Both subscriptions are taken before act() runs, so nothing it publishes can be missed.
        const Subscription s = m_bus.subscribe<Event>([&](const Event &e) { folders.append(e.folder); });
        const Subscription m = m_bus.subscribe<MovieHomeTabFocusEvent>([&](const MovieHomeTabFocusEvent &) { marker = true; });
        act();
        // The marker arrives even when act() published nothing, so an empty result means no event,
        // not one still queued.
        m_bus.publish(MovieHomeTabFocusEvent{});
        // QTRY_VERIFY returns without a value on failure, which would not compile in a function
        // returning a list; the void lambda takes that return. After a timeout the test is marked
        // failed and the folders gathered so far are still returned.
        [&] { QTRY_VERIFY(marker); }();
        return folders;
    }

private Q_SLOTS:
    void init()
    {
        // Runs before every data row as well, so each row starts with nothing stored. The
        // preferences come first because the directory is built on them.
        m_prefs = Preferences(PreferenceStore::open(m_dir.filePath(QString("p%1.sqlite").arg(++m_stores))));
        m_directory = std::make_unique<SourceDirectory>(m_prefs, &m_bus);
    }

    void listsUnderTheirKeys_data()
    {
        QTest::addColumn<List>("which");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<NetworkFolder>>("folders");
        const QList<NetworkFolder> two{folder("LocalFolder", "a", "Movie"), folder("Emby", "b", "Movie", "http://tv:8096")};
        QTest::newRow("WebDAV servers") << List::WebdavServers << PrefKeys::cachedNetworkFoldersWebdav
                                        << QList<NetworkFolder>{folder("Webdav", "nas", "", "http://nas/dav")};
        QTest::newRow("movie sources") << List::Movies << PrefKeys::cachedNetworkFoldersMovie << two;
        QTest::newRow("music sources") << List::Music << PrefKeys::cachedNetworkFoldersMusic
                                       << QList<NetworkFolder>{folder("LocalFolder", "songs", "Music")};
    }
    void listsUnderTheirKeys()
    {
        QFETCH(List, which);
        QFETCH(QString, key);
        QFETCH(QList<NetworkFolder>, folders);
        // A list never written reads as empty; nullopt is kept for stored text that cannot be
        // read, as checked below.
        QCOMPARE(m_directory->list(which), std::optional(QList<NetworkFolder>{}));
        QSignalSpy changed(m_directory.get(), &SourceDirectory::listChanged);
        m_directory->setList(which, folders);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<List>(), which);
        QCOMPARE(NetworkFolder::readList(m_prefs, key), std::optional(folders)); // the stored form
        // A second directory on the same preferences, with no bus, shows that the list comes from
        // the store and not from the memory of the one that wrote it.
        QCOMPARE(SourceDirectory(m_prefs, nullptr).list(which), std::optional(folders));
        for (List other : {List::WebdavServers, List::Movies, List::Music}) {
            if (other != which)
                QCOMPARE(m_directory->list(other), std::optional(QList<NetworkFolder>{}));
        }

        m_prefs.setText(key, "not protected");
        QCOMPARE(m_directory->list(which), std::nullopt);
        // Saving an empty list leaves no raw value under the key, even where unreadable text stood
        // before.
        m_directory->setList(which, {});
        QVERIFY(!m_prefs.getRaw(key));
    }

    void choicesUnderTheirKeys_data()
    {
        QTest::addColumn<MediaSection>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("otherKey");
        QTest::newRow("movies") << MediaSection::Movies << PrefKeys::cachedMovieNetworkFolder << PrefKeys::cachedMusicNetworkFolder;
        QTest::newRow("music") << MediaSection::Music << PrefKeys::cachedMusicNetworkFolder << PrefKeys::cachedMovieNetworkFolder;
    }
    void choicesUnderTheirKeys()
    {
        QFETCH(MediaSection, section);
        QFETCH(QString, key);
        QFETCH(QString, otherKey);
        QVERIFY(!m_directory->hasChosen(section));
        QCOMPARE(m_directory->chosen(section), std::nullopt);
        const NetworkFolder source = folder("Webdav", "films", SourceRoutes::sectionType(section), "http://nas/dav");
        QSignalSpy changed(m_directory.get(), &SourceDirectory::chosenChanged);
        m_directory->choose(section, source);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<MediaSection>(), section);
        QCOMPARE(NetworkFolder::readChosen(m_prefs, key), std::optional(source)); // the stored form
        QVERIFY(!m_prefs.getRaw(otherKey));
        QVERIFY(m_directory->hasChosen(section));
        QCOMPARE(m_directory->chosen(section), std::optional(source));

        // hasChosen() only tells that something is stored, so a caller must still handle an empty
        // chosen() after it.
        m_prefs.setText(key, "damaged");
        QVERIFY(m_directory->hasChosen(section)); // stored, though unreadable
        QCOMPARE(m_directory->chosen(section), std::nullopt);
    }

    // The open section follows its new source only when it is told to: a section about to
    // open for the choice reads it itself.
    void aChoiceIsPublishedForTheOpenSection_data()
    {
        QTest::addColumn<MediaSection>("section");
        QTest::addColumn<bool>("tell");
        QTest::newRow("movies, told") << MediaSection::Movies << true;
        QTest::newRow("music, told") << MediaSection::Music << true;
        QTest::newRow("movies, quietly") << MediaSection::Movies << false;
        QTest::newRow("music, quietly") << MediaSection::Music << false;
    }
    void aChoiceIsPublishedForTheOpenSection()
    {
        QFETCH(MediaSection, section);
        QFETCH(bool, tell);
        const NetworkFolder source = folder("LocalFolder", "x", SourceRoutes::sectionType(section));
        QList<NetworkFolder> music;
        // Music events are gathered here while delivered() waits for its marker, which is
        // published after them, so both lists are complete when it returns.
        const Subscription s = m_bus.subscribe<MusicLineChangeEvent>([&](const MusicLineChangeEvent &e) { music.append(e.folder); });
        const QList<NetworkFolder> movies = delivered<MovieLineChangeEvent>([&] {
            m_directory->choose(section, source, tell ? SourceDirectory::Tell::OpenSection : SourceDirectory::Tell::Nobody);
        });
        // For "music, told" the music list holds the source and the movie list is empty; for the
        // quiet rows both are empty.
        const QList<NetworkFolder> expected = tell ? QList<NetworkFolder>{source} : QList<NetworkFolder>{};
        QCOMPARE(movies, section == MediaSection::Movies ? expected : QList<NetworkFolder>{});
        QCOMPARE(music, section == MediaSection::Music ? expected : QList<NetworkFolder>{});
    }

    // Deleting the chosen source's record leaves the choice as it was: the section keeps
    // opening it until another is chosen.
    void aRemovedChosenSourceStaysChosen()
    {
        const NetworkFolder a = folder("LocalFolder", "a", "Movie");
        const NetworkFolder b = folder("Webdav", "b", "Movie", "http://nas/dav");
        m_directory->setList(List::Movies, {a, b});
        m_directory->choose(MediaSection::Movies, b);
        // Created after choose(), so it counts only what the shorter list causes.
        QSignalSpy chosenChanged(m_directory.get(), &SourceDirectory::chosenChanged);
        m_directory->setList(List::Movies, {a});
        QCOMPARE(m_directory->list(List::Movies), std::optional(QList<NetworkFolder>{a}));
        // The whole record of b comes back although no list holds it any more: a choice is stored
        // as its own copy.
        QCOMPARE(m_directory->chosen(MediaSection::Movies), std::optional(b));
        QCOMPARE(chosenChanged.size(), 0);
    }

    // An edited account is followed in every list and choice that holds it, each change
    // signalled once, and the edit is published for the screens speaking with the account.
    void anEditedAccountIsFollowedAndPublished()
    {
        const NetworkFolder server = folder("Webdav", "nas", "", "http://nas/dav");
        // Shares the server's address, user, password and path "/nas"; only name and type differ,
        // so the match has to rest on the account.
        NetworkFolder source = server;
        source.name = "films";
        source.type = "Movie";
        const NetworkFolder local = folder("LocalFolder", "songs", "Music");
        m_directory->setList(List::WebdavServers, {server});
        m_directory->setList(List::Movies, {source});
        m_directory->setList(List::Music, {local});
        m_directory->choose(MediaSection::Movies, source);
        m_directory->choose(MediaSection::Music, local);
        NetworkFolder after = server;
        after.password = "new";
        // The spies start after the setup, which itself changed three lists and two choices.
        QSignalSpy lists(m_directory.get(), &SourceDirectory::listChanged);
        QSignalSpy choices(m_directory.get(), &SourceDirectory::chosenChanged);
        std::optional<ServerAccountEditedEvent> edited;
        const Subscription s = m_bus.subscribe<ServerAccountEditedEvent>([&](const ServerAccountEditedEvent &e) { edited = e; });
        const QList<NetworkFolder> announced
            = delivered<MovieLineChangeEvent>([&] { m_directory->followAccount(server, after); });

        QCOMPARE(lists.size(), 2); // the music list holds nothing of the account
        QCOMPARE(lists.at(0).at(0).value<List>(), List::WebdavServers);
        QCOMPARE(lists.at(1).at(0).value<List>(), List::Movies);
        QCOMPARE(choices.size(), 1);
        QCOMPARE(choices.at(0).at(0).value<MediaSection>(), MediaSection::Movies);
        // The expected record is computed from the source as it was before the edit; the next
        // check pins the password itself, so the comparisons do not rest on this helper alone.
        const NetworkFolder followed = ServerRecords::followed(source, server, after);
        QCOMPARE(followed.password, std::optional<QString>("new"));
        QCOMPARE(m_directory->list(List::Movies), std::optional(QList<NetworkFolder>{followed}));
        QCOMPARE(m_directory->chosen(MediaSection::Movies), std::optional(followed));
        QCOMPARE(m_directory->chosen(MediaSection::Music), std::optional(local));
        // Must come before the dereferences below: a failed check leaves the test while the
        // optional is empty.
        QVERIFY(edited);
        QCOMPARE(edited->before, server);
        QCOMPARE(edited->after, after);
        QVERIFY(announced.isEmpty()); // the edit event is the one the open screens follow
        // The lookup is made with the source as it was, still named "films" with password "old",
        // and yet finds the server's updated record.
        QCOMPARE(m_directory->serverEntry(source), std::optional(ServerRecords::followed(server, server, after)));
    }
};

// A core application is enough: queued bus events need an event loop, but nothing here draws.
QTEST_GUILESS_MAIN(SourceDirectoryTest)
#include "SourceDirectoryTest.moc"
