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

#include <QBuffer>
#include <QtTest>

// Each test writes the preference file in a block of its own, so that its Preferences object is
// gone before app.start(), and then drives the app with keys. Screens, streams and pictures arrive
// over several turns of the event loop, so the QTRY_ checks wait for one state before the next key
// is sent or an item is read.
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
        // The key goes to the focused item, so the TV cell must have the focus before Select can
        // open the player.
        QCOMPARE(app.focusItem(), app.find("tvCell"));
        app.key(Qt::Key_Select);
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
        // Fetched after the wait has seen the player on top, so the pointer is not null here.
        auto *player = app.navigator()->topAs<LiveTvPlayer>();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
        QVERIFY(app.find("channelNameBox"));

        // The picture fills the area under the title bar, kept 4:3: sample its middle column.
        auto colourAt = [&](double fy) {
            // Each call grabs the window anew, so a polling check sees later frames. fy is a share
            // of the height: in a grab 1000 pixels high, 0.3 samples row 300 and 0.7 row 700.
            const QImage shot = app.view()->grabWindow();
            return QColor(shot.pixel(shot.width() / 2, int(shot.height() * fy)));
        };
        // Bounds are used because decoded video does not give back exact colours. Once the upper
        // part is red a frame has been drawn, so the lower part can be read without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(colourAt(0.3).red() > 150 && colourAt(0.3).blue() < 90, 10000);
        const QColor bottom = colourAt(0.7);
        QVERIFY2(bottom.blue() > 150 && bottom.red() < 90, qPrintable(bottom.name()));
    }

    // Logos come through the image loader; a channel without one shows its initials, in the
    // menu's rows and in the name box alike. Numbers show beside them.
    void logosOrInitialsWithNumbers()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display");
        TestHttpServer server;
        QImage orange(64, 40, QImage::Format_RGB32);
        orange.fill(QColor(255, 140, 0));
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer has to be open before save() can write to it. The bytes land in png, which
        // the server then sends as the body.
        buffer.open(QIODevice::WriteOnly);
        orange.save(&buffer, "PNG");
        TestHttpServer::Answer logo;
        logo.body = png;
        logo.headers = {{"Content-Type", "image/png"}};
        server.setAnswer("/logo.png", logo);

        AppHarness app;
        {
            Preferences prefs(PreferenceStore::open(app.dataDir() + "/data/tandrel/preferences.sqlite"));
            // The test's server does not stand behind this stream address; the checks need the
            // name box and the menu, not a picture.
            Channel withLogo{"Orange News", "News", {"http://127.0.0.1:9/none"}};
            withLogo.logo = server.url("/logo.png").toString();
            // A listed number is shown as it is. The other channel has none and is expected to
            // show 2, its place in the list counted from 1.
            withLogo.listedNumber = 101;
            const Channel plain{"green world", "News", {"http://127.0.0.1:9/none"}};
            ChannelListStore::saveGroups(prefs, PrefKeys::cachedChannelLists, {ChannelList{"News", {withLogo, plain}}});
            prefs.setInt(PrefKeys::cachedTvState, 1);
        }
        QVERIFY(app.start());
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
        QTRY_VERIFY(app.find("channelNameBox"));
        QTRY_COMPARE(app.find("channelNumberInBox")->property("text").toString(), QStringLiteral("101"));
        // Finds the logo picture below the named item and returns its parent, which carries
        // showsLogo. The result is null while the item or its picture does not exist, so the
        // polling conditions test it before they read the property.
        const auto badgeIn = [&](const QString &parent) -> QQuickItem * {
            QQuickItem *root = app.find(parent);
            if (!root)
                return nullptr;
            const QList<QQuickItem *> badges = root->findChildren<QQuickItem *>("channelLogoPicture");
            return badges.isEmpty() ? nullptr : badges.first()->parentItem();
        };
        QTRY_VERIFY_WITH_TIMEOUT(badgeIn("channelNameBox") && badgeIn("channelNameBox")->property("showsLogo").toBool(), 10000);

        app.key(Qt::Key_Select);
        QTRY_VERIFY(app.navigator()->topAs<Menu>());
        QTRY_VERIFY(app.find("channelRow1"));
        QTRY_VERIFY_WITH_TIMEOUT(badgeIn("channelRow0") && badgeIn("channelRow0")->property("showsLogo").toBool(), 10000);
        QQuickItem *initialsBadge = badgeIn("channelRow1");
        QVERIFY(initialsBadge);
        // Checked without waiting, since the logo in the row above has loaded by now.
        QVERIFY(!initialsBadge->property("showsLogo").toBool());
        const QList<QQuickItem *> initials = initialsBadge->findChildren<QQuickItem *>("channelInitials");
        QCOMPARE(initials.size(), 1);
        // The first letters of both words in upper case: "green world" gives GW.
        QCOMPARE(initials.first()->property("text").toString(), QStringLiteral("GW"));
        QVERIFY(initials.first()->isVisible());
        const QList<QQuickItem *> numbers = app.find("channelRow1")->findChildren<QQuickItem *>("channelNumber");
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(numbers.first()->property("text").toString(), QStringLiteral("2"));
        // The logo is drawn: orange pixels in the first row.
        const QImage shot = app.view()->grabWindow();
        QQuickItem *badge = badgeIn("channelRow0");
        // The centre in scene coordinates is used directly as a pixel position, which fits a grab
        // with one pixel per scene unit. The logo's colour, 255, 140, 0, lies well inside the
        // bounds checked below.
        const QPointF centre = badge->mapToScene(QPointF(badge->width() / 2, badge->height() / 2));
        const QColor pixel(shot.pixel(int(centre.x()), int(centre.y())));
        QVERIFY2(pixel.red() > 200 && pixel.green() > 100 && pixel.green() < 180 && pixel.blue() < 60, qPrintable(pixel.name()));
        // Setting this variable to a directory keeps the grabbed picture there.
        if (const QByteArray shots = qgetenv("TANDREL_E2E_SHOTS"); !shots.isEmpty())
            shot.save(QString::fromLocal8Bit(shots) + "/channel-menu-logos.png");
        int logoRequests = 0;
        for (const auto &request : server.requests())
            logoRequests += request.path == "/logo.png";
        // The logo is shown in both the name box and the menu, and the second use may come from a
        // cache, so only a minimum is checked.
        QVERIFY(logoRequests >= 1);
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
            // Title row 0 is the switch entry, so 1 stands for Many and 2 for Few. Channel rows
            // count from 0, so 40 is the 41st channel.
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
        // The lambda is called inside the macro, so the position is measured again at each poll
        // while the column scrolls. The row must lie fully inside the column with its centre less
        // than one row height from the middle: with a column of 600 and rows of 60, between 240
        // and 360.
        QTRY_VERIFY([&] {
            const QRectF r = row->mapRectToItem(column, QRectF(0, 0, row->width(), row->height()));
            return r.top() >= 0 && r.bottom() <= column->height() && qAbs(r.center().y() - column->height() / 2) < row->height();
        }());

        app.key(Qt::Key_Down);
        QTRY_VERIFY(app.find("channelRow41")->hasActiveFocus());
        // Left leads back to the title of the open group, not to the top of the title column.
        app.key(Qt::Key_Left);
        QTRY_VERIFY(app.find("titleRow1")->hasActiveFocus());
        app.key(Qt::Key_Up);
        QTRY_VERIFY(app.find("titleRow0")->hasActiveFocus());
        QVERIFY(!app.find("menuChannels")); // hidden on the switch entry
        // Two steps lead from the switch entry past Many to Few, whose only channel is row 0.
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Down);
        QTRY_VERIFY(app.find("titleRow2")->hasActiveFocus());
        app.key(Qt::Key_Right);
        QTRY_VERIFY(app.find("channelRow0")->hasActiveFocus());
        app.key(Qt::Key_Escape); // Back closes the menu only
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
    }
};

// Showing and grabbing windows needs a GUI application, which this main() creates.
QTEST_MAIN(LiveTvPlayerRenderTest)
#include "LiveTvPlayerRenderTest.moc"
