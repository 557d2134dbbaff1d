// The music showcase, keys only: from home into the music home of a media-server source,
// an album's detail, and the search with its sample results. The real binary; every key an
// X11 key event.
#include "DesktopSession.h"

#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

class MusicJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;

    void key(const QString &name) { m_desktop.key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        // The Music section's chosen source is a media server (only stored records lead there).
        {
            const QString dir = m_desktop.home() + "/.local/share/tandrel";
            QVERIFY(QDir().mkpath(dir));
            Preferences prefs(PreferenceStore::open(dir + "/preferences.sqlite"));
            NetworkFolder server;
            server.name = "Home";
            server.networkAddress = "http://127.0.0.1:9";
            server.path = QString();
            server.protocol = "Emby";
            server.type = "Music";
            NetworkFolder::writeChosen(prefs, PrefKeys::cachedMusicNetworkFolder, server);
            prefs.store()->flush();
        }
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void journey()
    {
        // Home → Music: the showcase.
        key("Right");
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("push MusicHomePage"), qPrintable(m_desktop.log()));
        QTest::qWait(800);
        m_desktop.grab();

        // Down into the albums, Return: an album's detail; Back.
        key("Down");
        key("Return");
        QVERIFY2(waitForLog("push MusicDetailPage"), qPrintable(m_desktop.log()));
        QTest::qWait(500);
        m_desktop.grab();
        int mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop MusicDetailPage", mark));

        // Up to the tabs, Up to "搜索": the search opens with the on-screen keyboard over its
        // field, whose Done (bottom right) finds sample albums.
        QTest::qWait(500);
        key("Up");
        key("Up");
        key("Return");
        QVERIFY2(waitForLog("push MusicSearchPage"), qPrintable(m_desktop.log()));
        QVERIFY(waitForLog("push OnScreenKeyboard"));
        QTest::qWait(500);
        for (int i = 0; i < 6; ++i)
            key("Down");
        for (int i = 0; i < 10; ++i)
            key("Right");
        key("Return");
        QVERIFY(waitForLog("pop OnScreenKeyboard"));
        QTest::qWait(500);
        m_desktop.grab();

        mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop MusicSearchPage", mark));
        key("Escape");
        QVERIFY(waitForLog("pop MusicHomePage", mark));
        QVERIFY(m_desktop.running());
    }
};

QTEST_MAIN(MusicJourneyTest)
#include "MusicJourneyTest.moc"
