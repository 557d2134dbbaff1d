#pragma once
#include "MediaClips.h"
#include "RecordedScreen.h"
#include "TestContext.h"
#include "TestPictures.h"
#include "WebdavTestServer.h"

#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/FileScreens.h"
#include "files/network/NetworkFilesPage.h"
#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Toast.h"

#include <QtTest>

inline const QString kUser = QStringLiteral("viewer");
// The colon and the at sign are deliberate test values: Basic credentials split at the first colon
// only, and an at sign would be ambiguous inside a URL.
inline const QString kPassword = QStringLiteral("se:cr@t");

// Both kinds of test server on one tree (names that need encoding, real media for the
// players), started once; a fresh store and stack per test, and the toasts it shows.
// Suites derive from it and inherit its setup slots.
class WebdavScreensFixture : public QObject
{
    Q_OBJECT
protected:
    // Declared before the servers, so it is destroyed after them and the folder outlives the
    // processes that serve it.
    QTemporaryDir m_served;
    std::unique_ptr<WebdavTestServer> m_rclone;
    std::unique_ptr<WebdavTestServer> m_apache;
    WebdavTestServer *m_server = nullptr; // the one the current test speaks to
    std::unique_ptr<QTemporaryDir> m_dir;
    Navigator *m_nav = nullptr;
    Preferences m_prefs;
    ScreenContext m_context;
    QStringList m_toasts;
    bool m_passwordChanged = false; // the current server's, to restore

    QString address() const { return m_server->address(); }
    NetworkFolder serverEntry(const QString &name, const QString &password = kPassword) const
    {
        NetworkFolder entry;
        entry.name = name;
        entry.networkAddress = address();
        entry.path = QString();
        entry.userName = kUser;
        entry.password = password;
        entry.protocol = QStringLiteral("Webdav");
        return entry;
    }
    RecordedScreen *recorded() const { return dynamic_cast<RecordedScreen *>(m_nav->top()); }

    // Opens the browser as a section root and waits up to 15 s for its listing; null means that it
    // did not open or never became ready.
    NetworkFilesPage *browse(const QString &path, const QString &type, const QString &password = kPassword)
    {
        m_context.open({"NetworkFilesPage",
                        QVariant::fromValue(WebdavBrowseArgs{address() + '/', kUser, password,
                                                             {{"accept-charset", "utf-8"}}, "Shelf", path, type, true})});
        auto *page = m_nav->topAs<NetworkFilesPage>();
        if (!page || !QTest::qWaitFor([page] { return page->ready(); }, 15000))
            return nullptr;
        return page;
    }
    int rowOf(NetworkFilesPage *page, const QString &name) const
    {
        for (int i = 0; i < page->ventities().size(); ++i) {
            if (page->ventities().at(i).name == name)
                return i;
        }
        return -1;
    }

    // Gives a test one row per server. Its body must call useServer first, as init has already
    // chosen rclone.
    void bothServers()
    {
        QTest::addColumn<bool>("apache");
        QTest::newRow("rclone") << false;
        QTest::newRow("apache") << true;
    }
    void useServer()
    {
        QFETCH(bool, apache);
        m_server = apache ? m_apache.get() : m_rclone.get();
    }

private:
    static inline const QStringList kStandIns = {"FileVideoPlayer", "AudioPlayer", "PhotoSwiper", "InstallDialog"};

    // Three bytes by default, which is the size the browser test expects to see as "3B".
    static void touch(const QString &path, int size = 3)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, 'x'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString root = m_served.filePath("root");
        for (const char *name : {"Films/Film #2 中文.mkv", "Films/Film #2 中文.srt", "Films/Film #2 中文.ssa",
                                 "Films/Other.srt", "Films/a film.mp4", "Films/.hidden.mkv", "Films/Thumbs.db",
                                 "Films/notes.txt", "Films/Setup.APK", "Films/tool.apk", "Films/Empty/.keep",
                                 "Songs/b.mp3", "Songs/a.flac", "Songs/cover.jpg", "Deep/One/Two/x.mkv"})
            touch(root + '/' + QString::fromUtf8(name));
        // Real media for the players, under names that need encoding.
        QDir().mkpath(root + "/Media");
        QFile::copy(MediaClips::testPattern(2), root + QString::fromUtf8("/Media/clip #1 中文.ts"));
        QFile::copy(MediaClips::make("tone.wav", {"-f", "lavfi", "-i", "sine=frequency=440:duration=2"}),
                    root + "/Media/tone [a].wav");
        TestPictures::write(root + "/Media", "photo 100%.png", {64, 32}, Qt::red, Qt::blue);
        QString error;
        m_rclone = WebdavTestServer::start(WebdavTestServer::Kind::Rclone, root, kUser, kPassword, &error);
        QVERIFY2(m_rclone, qPrintable(error));
        m_apache = WebdavTestServer::start(WebdavTestServer::Kind::Apache, root, kUser, kPassword, &error);
        QVERIFY2(m_apache, qPrintable(error));
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prefs = Preferences(PreferenceStore::open(m_dir->filePath("p.sqlite")));
        m_nav = new Navigator;
        m_context = testContext(m_prefs, m_nav);
        m_nav->push(new RecordedScreen(m_context, "Settings", {}));
        registerFileScreens();
        RecordedScreen::standIn(kStandIns);
        m_server = m_rclone.get();
        m_toasts.clear();
        connect(&Toast::instance(), &Toast::toastShown, this, [this](const QString &text) { m_toasts.append(text); });
    }
    void cleanup()
    {
        // Must run while m_server still points to the server whose password changed; the next init
        // points it back to rclone.
        if (m_passwordChanged) {
            m_passwordChanged = false;
            QVERIFY(m_server->setPassword(kPassword));
        }
        // The fixture object outlives each test, so a connection left here would record every
        // later toast twice.
        disconnect(&Toast::instance(), nullptr, this, nullptr);
        delete m_nav;
        ScreenRegistry::unregisterAll();
        // Lets go of the store before m_dir deletes the folder that holds its file.
        m_prefs = Preferences();
        m_dir.reset();
    }
};
