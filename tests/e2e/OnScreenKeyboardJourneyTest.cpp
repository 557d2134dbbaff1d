// A remote alone adds a channel list: the name (in Chinese, by pinyin) and the address are
// typed on the on-screen keyboard with the arrows, Return and the digit keys; no letter key
// is pressed. The
// program is the real binary; every key is an X11 key event sent with xdotool.
#include "DesktopSession.h"
#include "JourneyPictures.h"
#include "KeyboardWalk.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "atv/ChannelListStore.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Preferences.h"

using namespace JourneyPictures;

namespace {

constexpr int kWait = DesktopSession::kWait;

} // namespace

class OnScreenKeyboardJourneyTest : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;
    DesktopSession m_desktop;

    int requestsFor(const QString &path) const { return m_server.requestCount(path); }
    void key(const QString &name) { m_desktop.key(name); }
    // The keyboard's panel along the bottom of the window, in its own colour.
    bool showsTheKeyboard() const
    {
        const QImage shot = m_desktop.grab();
        const QRgb edge = shot.pixel(shot.width() * 36 / 640, shot.height() - shot.height() * 22 / 360);
        return near(edge, 0x02, 0x25, 0x44, 12);
    }
    // The top half of the picture is red and the bottom half blue.
    bool showsThePicture() const { return JourneyPictures::showsThePicture(m_desktop.grab()); }
    // Types `pieces` on the open keyboard: "http://" by its key, digits by the remote's digit
    // keys, everything else by arrows and Return; then Done.
    void typeOnKeyboard(const QStringList &pieces)
    {
        KeyboardWalk::KeyAt at;
        KeyboardWalk::type(m_desktop, pieces, false, &at);
        if (QTest::currentTestFailed())
            return;
        KeyboardWalk::pressDone(m_desktop);
    }
    // The names of the channel lists the program stored.
    QStringList storedListNames() const
    {
        Preferences prefs(PreferenceStore::open(m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"));
        QStringList names;
        for (const MyChannelList &list : ChannelListStore::loadSources(prefs))
            names << list.name;
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        const QString clip = MediaClips::redOverBlue(30);
        QVERIFY(!clip.isEmpty());
        TestHttpServer::Answer stream;
        stream.filePath = clip;
        m_server.setAnswer("/c1.ts", stream);
        TestHttpServer::Answer list;
        list.body = "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Channel 1\n" + m_server.url("/c1.ts").toString().toUtf8() + "\n";
        m_server.setAnswer("/list.m3u", list);
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void addAListByRemote()
    {
        key("Return"); // the TV cell has the first focus
        int mark = int(m_desktop.log().size());
        key("Return"); // "Add PlayList": it opens with the keyboard over its name field
        QVERIFY(m_desktop.waitForLog("push OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(showsTheKeyboard(), kWait);
        // Pinyin on, "yangshi", Space for the first candidate: 央视.
        typeOnKeyboard(QStringList{"<pinyin>"} + KeyboardWalk::piecesOf("yangshi") + QStringList{" "});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_desktop.waitForLog("pop OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(!showsTheKeyboard(), kWait);

        // Done in the name went on to the address; OK there opens the keyboard again.
        mark = int(m_desktop.log().size());
        key("Return");
        QVERIFY(m_desktop.waitForLog("push OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(showsTheKeyboard(), kWait);
        typeOnKeyboard(KeyboardWalk::piecesOf(m_server.url("/list.m3u").toString()));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_desktop.waitForLog("pop OnScreenKeyboard", mark));

        // Done in the address adds the list; Return on its new row plays it.
        QTest::qWait(500);
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/list.m3u") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c1.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);
        QVERIFY(m_desktop.running());
        QTRY_COMPARE_WITH_TIMEOUT(storedListNames(), QStringList{QStringLiteral("央视")}, kWait);
    }
};

QTEST_MAIN(OnScreenKeyboardJourneyTest)
#include "OnScreenKeyboardJourneyTest.moc"
