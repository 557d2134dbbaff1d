// A first evening with a game pad only: the program's real frame and input layer in a real
// window, the real game pad source reading an SDL virtual pad attached in this process (such
// pads exist only in the process that makes them), channels served on 127.0.0.1. Home, Live
// TV, zap, the channel menu walked with a held stick, a long press that marks a favourite,
// Back home; the pad unplugged and plugged in again, and it still drives the program.
#include "AppHarness.h"
#include "MediaClips.h"
#include "TestHttpServer.h"
#include "VirtualPad.h"

#include "atv/ChannelListStore.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "common/Navigator.h"
#include "main/MyApp.h"
#include "platform/remotes/gamepad/GamepadInput.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"

#include <QtTest>

#include <memory>

class GamepadJourneyTest : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;
    std::unique_ptr<AppHarness> m_app;
    GamepadInput *m_input = nullptr;
    std::unique_ptr<VirtualPad> m_pad;
    int m_connected = 0; // counted on this thread: the source tells from its own
    int m_disconnected = 0;

    Navigator *nav() const { return m_app->navigator(); }
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }

    bool plug()
    {
        const int before = m_connected;
        m_pad = std::make_unique<VirtualPad>();
        return m_pad->attached() && QTest::qWaitFor([&] { return m_connected > before; }, 5000);
    }
    // As a thumb does it: down for a moment, then up.
    void tap(int button)
    {
        m_pad->button(button, true);
        QTest::qWait(80);
        m_pad->button(button, false);
        QTest::qWait(80);
    }
    void hold(int button, int ms)
    {
        m_pad->button(button, true);
        QTest::qWait(ms);
        m_pad->button(button, false);
        QTest::qWait(80);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs a display (run under xvfb-run)");
        TestHttpServer::Answer clip;
        clip.filePath = MediaClips::testPattern(20);
        QVERIFY(!clip.filePath.isEmpty());
        m_server.setAnswer("/live.ts", clip);
        m_app = std::make_unique<AppHarness>();
        {
            // What loading a list from the TV settings leaves behind: one group, ten channels.
            Preferences prefs(PreferenceStore::open(m_app->dataDir() + "/data/tandrel/preferences.sqlite"));
            QList<Channel> channels;
            for (int i = 0; i < 10; ++i)
                channels.append(Channel{QStringLiteral("Channel %1").arg(i), "News", {m_server.url("/live.ts").toString()}});
            ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, {ChannelList{"News", channels}});
            prefs.setInt(PrefKeys::cachedTvState, 1);
        }
        QVERIFY(m_app->start());
        m_input = m_app->view()->findChild<GamepadInput *>();
        QVERIFY2(m_input, "the program makes its game pad source");
        QTRY_VERIFY_WITH_TIMEOUT(m_input->active(), 10000);
        connect(m_input, &GamepadInput::padConnected, this, [this] { ++m_connected; });
        connect(m_input, &GamepadInput::padDisconnected, this, [this] { ++m_disconnected; });
    }
    void cleanupTestCase()
    {
        m_pad.reset();
        m_app.reset();
    }

    void homeToLiveTvAndBack()
    {
        QVERIFY(plug());
        QCOMPARE(focusName(), QStringLiteral("tvCell"));

        tap(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(nav()->topAs<LiveTvPlayer>());
        auto *player = nav()->topAs<LiveTvPlayer>();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
        QCOMPARE(player->channelIndex(), 0);

        // Zap with the shoulders and the D-pad.
        tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        QTRY_COMPARE(player->channelIndex(), 1);
        tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        QTRY_COMPARE(player->channelIndex(), 2);
        tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
        QTRY_COMPARE(player->channelIndex(), 1);

        // The channel menu, on the playing channel; the stick held down walks on by itself.
        tap(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(nav()->topAs<Menu>());
        auto *menu = nav()->topAs<Menu>();
        QTRY_COMPARE(menu->channelIndex(), 1);
        m_pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
        QTRY_VERIFY2(menu->channelIndex() >= 4, "a held stick repeats");
        m_pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        QTest::qWait(200);
        const int walkedTo = menu->channelIndex();
        QTest::qWait(400);
        QCOMPARE(menu->channelIndex(), walkedTo); // let go, it stops

        // A long press on a channel marks it a favourite and keeps the menu open.
        const int titles = menu->titles().size();
        hold(SDL_CONTROLLER_BUTTON_A, 800);
        QTRY_COMPARE(menu->titles().size(), titles + 1);
        QCOMPARE(nav()->top(), static_cast<Screen *>(menu));

        // B closes the menu, then leaves the player: home, with the focus where it was.
        tap(SDL_CONTROLLER_BUTTON_B);
        QTRY_COMPARE(nav()->top(), static_cast<Screen *>(player));
        tap(SDL_CONTROLLER_BUTTON_B);
        QTRY_COMPARE(nav()->depth(), 1);
        QTRY_COMPARE(focusName(), QStringLiteral("tvCell"));
    }

    void padUnpluggedAndPluggedInAgain()
    {
        if (!m_pad)
            QVERIFY(plug());
        const int before = m_disconnected;
        // Unplugged with the D-pad held: the hold ends, nothing keeps moving.
        m_pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        QTest::qWait(100);
        m_pad->unplug();
        QTRY_COMPARE(m_disconnected - before, 1);
        QTest::qWait(300);
        const QString rested = focusName();
        QTest::qWait(700); // past the layer's repeat delay
        QCOMPARE(focusName(), rested);

        QVERIFY(plug());
        // Back to the first card from wherever Right went, then in and out again.
        for (int i = 0; i < 6 && focusName() != QLatin1String("tvCell"); ++i)
            tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        QCOMPARE(focusName(), QStringLiteral("tvCell"));
        tap(SDL_CONTROLLER_BUTTON_A);
        QTRY_VERIFY(nav()->topAs<LiveTvPlayer>());
        tap(SDL_CONTROLLER_BUTTON_B);
        QTRY_COMPARE(nav()->depth(), 1);
    }
};

QTEST_MAIN(GamepadJourneyTest)
#include "GamepadJourneyTest.moc"
