// A media server that signed every device out, keys only: the Movies section asks for the
// sign-in of its source (address and user filled in), Back from it changes nothing stored,
// a sign-in by keys replaces the token in place and the movie home loads. The real binary
// against the media-server fixture; every key an X11 key event.
#include "DesktopSession.h"
#include "MediaServerFixture.h"

#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

namespace {

const QString kPassword = QStringLiteral("pass word");

} // namespace

class SignInRepairJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;
    std::unique_ptr<MediaServerFixture> m_server;
    NetworkFolder m_source;
    NetworkFolder m_local;

    void key(const QString &name) { m_desktop.key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }
    QString storePath() const { return m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"; }
    // What the program stored, read by a second connection to its store.
    QList<std::optional<QString>> storedValues() const
    {
        Preferences prefs(PreferenceStore::open(storePath()));
        QList<std::optional<QString>> values;
        for (const QString &key : {PrefKeys::cachedNetworkFoldersMovie, PrefKeys::cachedMovieNetworkFolder,
                                   PrefKeys::cachedNetworkFoldersMusic, PrefKeys::cachedMusicNetworkFolder,
                                   PrefKeys::cachedNetworkFoldersWebdav})
            values.append(prefs.getRaw(key));
        return values;
    }
    int viewsAsked(const QString &token) const
    {
        int count = 0;
        for (const auto &r : m_server->server().requests()) {
            if (r.path.endsWith("/Views") && r.header("X-Emby-Token") == token.toLatin1())
                ++count;
        }
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        m_server = std::make_unique<MediaServerFixture>();
        m_server->setAccount("viewer", kPassword);
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(12)}});
        m_source = m_server->source();
        m_source.name = "Living room";
        m_source.userName = "viewer";
        m_source.password = kPassword;
        m_local.name = "Disk";
        m_local.path = m_desktop.home();
        m_local.protocol = "LocalFolder";
        m_local.type = "Movie";
        QVERIFY(QDir().mkpath(QFileInfo(storePath()).path()));
        {
            Preferences prefs(PreferenceStore::open(storePath()));
            NetworkFolder::writeList(prefs, PrefKeys::cachedNetworkFoldersMovie, {m_local, m_source});
            NetworkFolder::writeChosen(prefs, PrefKeys::cachedMovieNetworkFolder, m_source);
            prefs.store()->flush();
        }
        // Every device signed out (a password change on the server, say).
        m_server->revokeToken();
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void journey()
    {
        const auto before = storedValues();

        // Home → Movies: the chosen source is refused, and its sign-in form opens.
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("push MovieHomePage"), qPrintable(m_desktop.log()));
        QVERIFY2(waitForLog("push MediaServerAddPage"), qPrintable(m_desktop.log()));
        QTest::qWait(800);
        m_desktop.grab();

        // Back closes the keyboard over the name field, Back again the form: the home stays,
        // with nothing changed in the store.
        int mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop OnScreenKeyboard", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MediaServerAddPage", mark));
        QTest::qWait(300);
        QCOMPARE(storedValues(), before);

        // Back home and in again: the form once more; past name, address and scheme to the
        // user (filled in) and the password; Return signs in.
        key("Escape");
        QVERIFY(waitForLog("pop MovieHomePage", mark));
        QTest::qWait(500);
        mark = int(m_desktop.log().size());
        key("Return");
        QVERIFY2(waitForLog("push MediaServerAddPage", mark), qPrintable(m_desktop.log()));
        QVERIFY(waitForLog("push OnScreenKeyboard", mark));
        QTest::qWait(800);
        key("Escape"); // the keyboard over the name
        for (int i = 0; i < 4; ++i)
            key("Down");
        m_desktop.type(kPassword);
        m_desktop.grab();
        key("Return");
        QVERIFY2(waitForLog("pop MediaServerAddPage", mark), qPrintable(m_desktop.log()));

        // The home opens anew with the new sign-in and lists the library.
        QVERIFY2(waitForLog("replace MovieHomePage with MovieHomePage", mark), qPrintable(m_desktop.log()));
        const QString renewedToken = m_server->currentToken();
        QVERIFY(QTest::qWaitFor([&] { return viewsAsked(renewedToken) > 0; }, 10000));
        QVERIFY(QTest::qWaitFor([&] {
            for (const auto &r : m_server->server().requests()) {
                if (r.query.contains("ParentId=lib1") && r.header("X-Emby-Token") == renewedToken.toLatin1())
                    return true;
            }
            return false;
        }, 10000));
        QTest::qWait(800);
        m_desktop.grab();

        // Stored in place: two sources in their order, the chosen one signed in anew.
        QTest::qWait(300);
        Preferences prefs(PreferenceStore::open(storePath()));
        const auto list = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(list && list->size() == 2);
        QCOMPARE(list->at(0), m_local);
        NetworkFolder renewed = list->at(1);
        QCOMPARE(renewed.token, std::optional(renewedToken));
        QCOMPARE(renewed.name, m_source.name);
        QCOMPARE(renewed.type, m_source.type);
        QCOMPARE(NetworkFolder::readChosen(prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(renewed));
        QVERIFY(m_desktop.running());
        QVERIFY(!m_desktop.logged(kPassword));
        QVERIFY(!m_desktop.logged(renewedToken));
    }
};

QTEST_MAIN(SignInRepairJourneyTest)
#include "SignInRepairJourneyTest.moc"
