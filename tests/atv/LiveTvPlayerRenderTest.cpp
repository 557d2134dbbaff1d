// The live player as the user sees it: opened from the home screen in a real window,
// showing the stream's picture and the channel-name box.
#include "AppHarness.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "atv/ChannelListStore.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "common/Navigator.h"
#include "global/Global.h"
#include "platform/media/MediaEngine.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"

#include <QtTest>

class LiveTvPlayerRenderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsThePictureAndTheChannelName()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        TestHttpServer server;
        TestHttpServer::Answer clip;
        clip.filePath = MediaClips::redOverBlue(20);
        QVERIFY(!clip.filePath.isEmpty());
        server.setAnswer("/live.ts", clip);

        AppHarness app;
        {
            // What loading a list from the TV settings leaves behind.
            Preferences prefs(PreferenceStore::open(app.dataDir() + "/data/tandrel/preferences.sqlite"));
            ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists,
                                         {ChannelList{"News", {Channel{"Red Blue", "News", {server.url("/live.ts").toString()}}}}});
            prefs.setInt(PrefKeys::cachedTvState, 1);
        }
        QVERIFY(app.start());
        QCOMPARE(app.focusItem(), app.find("tvCell"));
        app.key(Qt::Key_Select);
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
        auto *player = app.navigator()->topAs<LiveTvPlayer>();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
        QVERIFY(app.find("channelNameBox"));

        // The picture fills the area under the title bar, kept 4:3: sample its middle column.
        auto colourAt = [&](double fy) {
            const QImage shot = app.view()->grabWindow();
            return QColor(shot.pixel(shot.width() / 2, int(shot.height() * fy)));
        };
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(0.3).red() > 150 && colourAt(0.3).blue() < 90, 10000);
        const QColor bottom = colourAt(0.7);
        QVERIFY2(bottom.blue() > 150 && bottom.red() < 90, qPrintable(bottom.name()));
    }

    void menuFollowsTheKeys()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display");
        AppHarness app;
        {
            Preferences prefs(PreferenceStore::open(app.dataDir() + "/data/tandrel/preferences.sqlite"));
            QList<Channel> channels;
            for (int i = 0; i < 50; ++i)
                channels.append(Channel{QStringLiteral("Channel %1").arg(i), "Many", {"http://127.0.0.1:9/none"}});
            ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists,
                                         {ChannelList{"Many", channels}, ChannelList{"Few", {channels.first()}}});
            prefs.setInt(PrefKeys::cachedTvState, 1);
            prefs.setInt(PrefKeys::cachedPlayingMenuIndex, 1);
            prefs.setInt(PrefKeys::cachedPlayingChannelIndex, 40);
        }
        QVERIFY(app.start());
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
        app.key(Qt::Key_Select);
        QTRY_VERIFY(app.navigator()->topAs<Menu>());

        // Channel 40 has the focus and is scrolled into the middle of its column.
        QTRY_VERIFY(app.find("channelRow40") && app.find("channelRow40")->hasActiveFocus());
        QQuickItem *row = app.find("channelRow40");
        QQuickItem *column = app.find("menuChannels");
        QTRY_VERIFY([&] {
            const QRectF r = row->mapRectToItem(column, QRectF(0, 0, row->width(), row->height()));
            return r.top() >= 0 && r.bottom() <= column->height() && qAbs(r.center().y() - column->height() / 2) < row->height();
        }());

        app.key(Qt::Key_Down);
        QTRY_VERIFY(app.find("channelRow41")->hasActiveFocus());
        app.key(Qt::Key_Left);
        QTRY_VERIFY(app.find("titleRow1")->hasActiveFocus());
        app.key(Qt::Key_Up);
        QTRY_VERIFY(app.find("titleRow0")->hasActiveFocus());
        QVERIFY(!app.find("menuChannels")); // hidden on the switch entry
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Down);
        QTRY_VERIFY(app.find("titleRow2")->hasActiveFocus());
        app.key(Qt::Key_Right);
        QTRY_VERIFY(app.find("channelRow0")->hasActiveFocus());
        app.key(Qt::Key_Escape); // Back closes the menu only
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
    }
};

QTEST_MAIN(LiveTvPlayerRenderTest)
#include "LiveTvPlayerRenderTest.moc"
