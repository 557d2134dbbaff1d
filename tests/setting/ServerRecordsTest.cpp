/*
 * Checks how a changed server account is carried into stored NetworkFolder records, first on
 * single values and then through a preference store. The data-driven test passes one stored
 * record, plus the account before and after the change, to ServerRecords::followed and compares
 * the result with an expected record. The second test fills several keys, calls
 * ServerRecords::follow for the Emby account and then for the WebDAV one, and compares decoded
 * records as well as raw stored text. Both tests share the four account constants, so changing one
 * of these shifts expectations in both.
 */
#include "common/ServerRecords.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"

#include <QtTest>

namespace {

// Token, userID and auth are set together or left at their defaults. Token "t1" gives userID
// "u-t1" and auth "auth-t1", so a new sign-in is visible in three fields at once.
NetworkFolder record(const QString &protocol, const QString &name, const QString &address, const QString &user,
                     const QString &password, const QString &token = {})
{
    NetworkFolder f;
    f.name = name;
    f.networkAddress = address;
    f.path = protocol == "Webdav" ? "/films" : "";
    f.userName = user;
    f.password = password;
    f.protocol = protocol;
    if (!token.isEmpty()) {
        f.token = token;
        f.userID = "u-" + token;
        f.auth = "auth-" + token;
    }
    f.type = "Movie";
    return f;
}

// The WebDAV pair differs in name, address, user and password but shares the path "/films". The
// Emby pair below keeps name, address and user, and differs in the password and the token-derived
// fields, as after signing in again.
const NetworkFolder kDavBefore = record("Webdav", "NAS", "http://nas:5005/dav", "viewer", "old");
const NetworkFolder kDavAfter = record("Webdav", "Home NAS", "https://nas2/dav", "viewer2", "new");
const NetworkFolder kEmbyBefore = record("Emby", "Living room", "http://tv:8096", "viewer", "old", "t1");
const NetworkFolder kEmbyAfter = record("Emby", "Living room", "http://tv:8096", "viewer", "new", "t2");

} // namespace

// Every stored record of an edited or signed-in-again account follows it, and nothing else.
class ServerRecordsTest : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void followed_data()
    {
        QTest::addColumn<NetworkFolder>("stored");
        QTest::addColumn<NetworkFolder>("before");
        QTest::addColumn<NetworkFolder>("after");
        QTest::addColumn<NetworkFolder>("expected");

        // The stored address ends in a slash and the password is "older", yet the record must
        // still match kDavBefore. Neither the trailing slash nor an outdated password may stop a
        // source from following its account.
        NetworkFolder source = record("Webdav", "Films", "http://nas:5005/dav/", "viewer", "older");
        source.path = "/Deep/Films/";
        source.type = "Music";
        NetworkFolder moved = source;
        moved.networkAddress = "https://nas2/dav";
        moved.userName = "viewer2";
        moved.password = "new";
        QTest::newRow("a source keeps its name, folder and section") << source << kDavBefore << kDavAfter << moved;
        // Here the stored name equals the name before the change, so the new name "Home NAS" is
        // expected as well. In the row above, "Films" differs from "NAS" and therefore stays.
        NetworkFolder renamed = kDavAfter;
        renamed.path = kDavBefore.path;
        QTest::newRow("the record of the form's name takes the new one") << kDavBefore << kDavBefore << kDavAfter << renamed;
        // Differs from kDavBefore in the user alone, and the next row in the port alone (5006
        // instead of 5005). Either difference is enough to leave the record untouched.
        const NetworkFolder otherUser = record("Webdav", "NAS", "http://nas:5005/dav", "guest", "old");
        QTest::newRow("another user") << otherUser << kDavBefore << kDavAfter << otherUser;
        const NetworkFolder otherServer = record("Webdav", "NAS", "http://nas:5006/dav", "viewer", "old");
        QTest::newRow("another server") << otherServer << kDavBefore << kDavAfter << otherServer;
        // Address and user equal those of kDavBefore, so the protocol is what must keep this
        // record from being taken for the WebDAV account.
        const NetworkFolder embyThere = record("Emby", "NAS", "http://nas:5005/dav", "viewer", "old", "t1");
        QTest::newRow("a media server at the same address") << embyThere << kDavBefore << kDavAfter << embyThere;
        // A Jellyfin record is matched against an Emby account and must follow it, taking "t2",
        // "u-t2" and "auth-t2" while its own protocol stays "Jellyfin".
        NetworkFolder jellyfin = kEmbyBefore;
        jellyfin.protocol = "Jellyfin";
        NetworkFolder signedIn = kEmbyAfter;
        signedIn.protocol = "Jellyfin";
        QTest::newRow("a new sign-in: token, user and identity") << jellyfin << kEmbyBefore << kEmbyAfter << signedIn;
        // Shares the name "NAS" with the edited account but has no address or user, which shows
        // that an equal name alone is no match.
        NetworkFolder local;
        local.name = "NAS";
        local.path = "/srv";
        local.protocol = "LocalFolder";
        QTest::newRow("a local folder") << local << kDavBefore << kDavAfter << local;
    }
    void followed()
    {
        QFETCH(NetworkFolder, stored);
        QFETCH(NetworkFolder, before);
        QFETCH(NetworkFolder, after);
        QFETCH(NetworkFolder, expected);
        QCOMPARE(ServerRecords::followed(stored, before, after), expected);
    }

    // Lists and chosen sources are changed in place, in their order; keys that hold nothing
    // of the account, or cannot be read, are not written at all.
    void followWritesOnlyWhatChanged()
    {
        Preferences prefs(PreferenceStore::open(m_dir.filePath("p.sqlite")));
        const NetworkFolder local = record("LocalFolder", "Disk", "", "", "");
        NetworkFolder musicSource = kDavBefore;
        musicSource.name = "Songs";
        musicSource.type = "Music";
        NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersWebdav, {kDavBefore});
        NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMovie, {local, kEmbyBefore});
        // Plain text where a protected list is expected makes this key unreadable. The raw
        // comparison further down proves that follow leaves it alone instead of replacing it with
        // an empty list.
        prefs.setText(PrefKeys::cachedNetworkFoldersMusic, "not protected");
        NetworkFolder::writeChosen(prefs, PrefKeys::cachedMovieNetworkFolder, kEmbyBefore);
        NetworkFolder::writeChosen(prefs, PrefKeys::cachedMusicNetworkFolder, musicSource);
        const auto raw = [&prefs](const QString &key) { return prefs.getRaw(key); };
        // Both snapshots must be taken before the first follow call. They hold the text as stored,
        // not what it decodes to.
        const auto davList = raw(PrefKeys::cachedNetworkFoldersWebdav);
        const auto musicChosen = raw(PrefKeys::cachedMusicNetworkFolder);

        ServerRecords::follow(prefs, kEmbyBefore, kEmbyAfter);
        QCOMPARE(NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie),
                 std::optional(QList<NetworkFolder>{local, kEmbyAfter}));
        QCOMPARE(NetworkFolder::readChosen(prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(kEmbyAfter));
        QCOMPARE(raw(PrefKeys::cachedNetworkFoldersWebdav), davList);
        QCOMPARE(raw(PrefKeys::cachedMusicNetworkFolder), musicChosen);
        QCOMPARE(raw(PrefKeys::cachedNetworkFoldersMusic), std::optional<QString>("not protected"));

        ServerRecords::follow(prefs, kDavBefore, kDavAfter);
        // The expected record comes from followed itself, so the next two checks pin its name and
        // password to literal values. Without them, an error in followed would appear on both
        // sides of the comparison.
        NetworkFolder movedSource = ServerRecords::followed(musicSource, kDavBefore, kDavAfter);
        QCOMPARE(movedSource.name, std::optional<QString>("Songs"));
        QCOMPARE(movedSource.password, std::optional<QString>("new"));
        QCOMPARE(NetworkFolder::readChosen(prefs, PrefKeys::cachedMusicNetworkFolder), std::optional(movedSource));
        QCOMPARE(NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersWebdav)->size(), 1);
        QCOMPARE(NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersWebdav)->at(0).password,
                 std::optional<QString>("new"));
    }
};

QTEST_MAIN(ServerRecordsTest)
#include "ServerRecordsTest.moc"
