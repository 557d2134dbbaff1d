/*
 * Follows a source whose token the server has revoked, from the movie home's refused request to
 * the sign-in form and back to a home that loads. Raw copies of the stored preferences are
 * compared along the way: backing out and a refused password must change nothing, while an
 * accepted one renews the source. A second test sends an unreadable answer and expects a toast
 * instead of the form. Each test builds its own server, after init has set up the store and the
 * screens.
 */
#include "MediaServerFixture.h"
#include "RecordedScreen.h"
#include "TestContext.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "media_server/MediaServerAddPage.h"
#include "media_server/ServerDialect.h"
#include "movies/MovieHomePage.h"
#include "movies/MovieScreens.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Toast.h"

#include <QPointer>
#include <QtTest>

// A source the server signed out: the movie home asks for the sign-in of that very source,
// and a new sign-in replaces the stored token in place.
class SignInRepairTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MediaServerFixture> m_server;
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;

    // Copies the raw value under each key, nullopt where the key is absent, so that comparing two
    // copies catches added and removed keys as well as changed values.
    QList<std::optional<QString>> storedValues() const
    {
        QList<std::optional<QString>> values;
        for (const QString &key : {PrefKeys::cachedNetworkFoldersMovie, PrefKeys::cachedMovieNetworkFolder,
                                   PrefKeys::cachedNetworkFoldersMusic, PrefKeys::cachedMusicNetworkFolder,
                                   PrefKeys::cachedNetworkFoldersWebdav})
            values.append(m_prefs.getRaw(key));
        return values;
    }
    // The movie home of `source`, as far as the sign-in form it opens.
    MediaServerAddPage *openSignedOutHome(const NetworkFolder &source)
    {
        m_context.open({"MovieHomePage", QVariant::fromValue(source)});
        // The form comes only once the server has refused the home's request, so the top screen is
        // polled; null means it did not come within five seconds.
        if (!QTest::qWaitFor([this] { return m_nav->topAs<MediaServerAddPage>() != nullptr; }, 5000))
            return nullptr;
        return m_nav->topAs<MediaServerAddPage>();
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(m_context, "Home", {}));
        registerMovieScreens();
        RecordedScreen::standIn({"MoviesSettingPage", "NetworkFilesPage"});
        ServerDialect::forgetAll();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        ScreenRegistry::unregisterAll();
        // The server goes after the navigator, so that no screen outlives the server it talks to.
        m_server.reset();
        m_prefs = Preferences();
        m_dir.reset();
    }

    void signInAgainInPlace_data()
    {
        // The flag picks the server's mode and whether the source already carries its dialect; the
        // kind is also the title expected on the form.
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("kind");
        QTest::newRow("emby") << false << "Emby";
        QTest::newRow("jellyfin on its current routes") << true << "Jellyfin";
    }
    void signInAgainInPlace()
    {
        QFETCH(bool, current);
        QFETCH(QString, kind);
        m_server = std::make_unique<MediaServerFixture>(current ? MediaServerFixture::Mode::Current : MediaServerFixture::Mode::Classic);
        m_server->setAccount("viewer", "pass word");
        m_server->setLibraries({{"lib1", "Films", "movies", MediaServerFixture::films(3)}});
        // A neighbour in the list that has nothing to do with the server: it must come through the
        // repair unchanged, still at index 1.
        NetworkFolder local;
        local.name = "Disk";
        local.path = "/srv";
        local.protocol = "LocalFolder";
        local.type = "Movie";
        NetworkFolder source = m_server->source(kind);
        source.userName = "viewer";
        // Differs from the account's "pass word", so saving the form as it was filled in is
        // refused.
        source.password = "old word";
        if (current)
            source.dialect = QStringLiteral("current"); // learnt before: nothing to store on the way
        NetworkFolder::writeList(m_prefs, PrefKeys::cachedNetworkFoldersMovie, {source, local});
        NetworkFolder::writeChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder, source);
        const auto before = storedValues();

        // Every device signed out: the home asks for this source's sign-in, not "error".
        m_server->revokeToken();
        MediaServerAddPage *form = openSignedOutHome(source);
        QVERIFY(form);
        QVERIFY(m_toasts.isEmpty());
        QCOMPARE(form->title(), kind);
        QCOMPARE(form->property("address").toString(), m_server->address());
        QCOMPARE(form->property("userName").toString(), QStringLiteral("viewer"));

        // Back from the form: the home stays empty and nothing stored changed.
        m_nav->pop();
        // The home lies under the form and counts as loaded although it has no tabs: being signed
        // out ends the load.
        auto *home = m_nav->topAs<MovieHomePage>();
        QVERIFY(home && home->loaded());
        QVERIFY(home->tabNames().isEmpty());
        QCOMPARE(storedValues(), before);
        // Leaves the recorded Home alone on the stack, so the next movie home sits at index 1
        // again.
        home->close();

        // The stored password is tried unless another is typed: refused, the form stays.
        form = openSignedOutHome(source);
        QVERIFY(form);
        form->save();
        QTRY_COMPARE(m_toasts, QStringList{"Wrong User Name Or Password"});
        QCOMPARE(storedValues(), before);
        // Index 0 is the recorded Home, 1 the failed movie home and 2 the form. The QPointer turns
        // null when that home is deleted, which tells the new home from the old one of the same
        // type.
        const QPointer<Screen> failed = m_nav->at(1);
        form->setProperty("password", "pass word");
        form->save();

        // The home opens anew, in the failed one's place, with the new sign-in, and loads.
        QTRY_VERIFY2(!failed && m_nav->topAs<MovieHomePage>(), qPrintable(m_toasts.join('|')));
        // The earlier pointer belongs to a home that was closed, so it is fetched anew.
        home = m_nav->topAs<MovieHomePage>();
        QTRY_VERIFY(home->loaded());
        QCOMPARE(home->tabNames(), (QStringList{"Favorites", "Resume", "Films"}));
        QCOMPARE(m_nav->depth(), 2); // in the failed home's place
        const auto list = NetworkFolder::readList(m_prefs, PrefKeys::cachedNetworkFoldersMovie);
        QVERIFY(list && list->size() == 2);
        // The renewed source has to be where the old one was, at index 0, not appended after the
        // local folder.
        const NetworkFolder renewed = list->at(0);
        QCOMPARE(list->at(1), local);
        QCOMPARE(renewed.token, std::optional(m_server->currentToken()));
        QCOMPARE(renewed.password, std::optional<QString>("pass word"));
        QCOMPARE(renewed.name, source.name);
        QCOMPARE(renewed.protocol, source.protocol);
        QCOMPARE(renewed.type, source.type);
        // The chosen source is stored apart from the list, so both copies must carry the new token
        // and password.
        QCOMPARE(NetworkFolder::readChosen(m_prefs, PrefKeys::cachedMovieNetworkFolder), std::optional(renewed));
        QVERIFY(!m_prefs.getRaw(PrefKeys::cachedNetworkFoldersMusic));
        QVERIFY(!m_prefs.getRaw(PrefKeys::cachedMusicNetworkFolder));
    }

    // Other failures keep their message and open no form.
    void otherFailuresStayErrors()
    {
        m_server = std::make_unique<MediaServerFixture>();
        // A body that is not JSON fails the load for a reason unrelated to the token.
        m_server->setRawAnswer(QStringLiteral("/Users/") + MediaServerFixture::userId + "/Views", "not json");
        m_context.open({"MovieHomePage", QVariant::fromValue(m_server->source())});
        auto *home = m_nav->topAs<MovieHomePage>();
        QTRY_VERIFY(home->loaded());
        QCOMPARE(m_toasts, QStringList{"The server's answer could not be read"});
        // The same pointer on top shows that no form covers the home and no other home took its
        // place.
        QCOMPARE(m_nav->top(), home);
    }
};

// The test class is declared in a source file, so its moc output has to be included below for its
// slots to be found.
QTEST_MAIN(SignInRepairTest)
#include "SignInRepairTest.moc"
