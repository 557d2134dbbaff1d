// The guide in the real window: the list names a compressed guide, the player shows now and
// next in its name box, the menu shows them for the focused channel and on every row, and
// Right opens the channel's day. All driven by keys.
#include "AppHarness.h"
#include "GuideFixture.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"
#include "atv/LiveTvPlayer.h"
#include "atv/Menu.h"
#include "atv/guide/GuideRefresh.h"
#include "atv/guide/ProgrammeDayPage.h"
#include "common/Navigator.h"
#include "models/MyChannelList.h"
#include "platform/media/MediaEngine.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"

#include <QtTest>

using namespace GuideFixture;

namespace {

QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace

class GuideWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nowAndNextOnScreen()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("no display to render video on");
        TestHttpServer server;
        TestHttpServer::Answer clip;
        clip.filePath = MediaClips::testPattern(30);
        server.setAnswer(QStringLiteral("/live.ts"), clip);
        const qint64 base = QDateTime::currentMSecsSinceEpoch() - 5 * 60'000;
        TestHttpServer::Answer guide;
        guide.body = gzip(xmltv({{QStringLiteral("one.tv"), QStringLiteral("First")}, {QStringLiteral("two"), QStringLiteral("Second")}}, base));
        server.setAnswer(QStringLiteral("/epg.xml.gz"), guide);
        const QString live = server.url(QStringLiteral("/live.ts")).toString();
        const QString list = QStringLiteral("#EXTM3U url-tvg=\"%1\"\n#EXTINF:-1 tvg-id=\"one.tv\",One\n%2\n#EXTINF:-1,Second\n%2\n#EXTINF:-1,Third\n%2\n")
                                 .arg(server.url(QStringLiteral("/epg.xml.gz")).toString(), live);
        TestHttpServer::Answer listAnswer;
        listAnswer.body = list.toUtf8();
        server.setAnswer(QStringLiteral("/list.m3u"), listAnswer);

        AppHarness app;
        {
            Preferences prefs(PreferenceStore::open(app.dataDir() + "/data/tandrel/preferences.sqlite"));
            ChannelListStore::saveLoadedList(prefs, ChannelListStore::protectGroups(ChannelListParser::parse(list, QStringLiteral("All"))),
                                             {QStringLiteral("List"), server.url(QStringLiteral("/list.m3u")).toString(), QStringLiteral("url")},
                                             ChannelListStore::protectText(list));
            prefs.setInt(PrefKeys::cachedTvState, 1);
        }
        QVERIFY(app.start());
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.navigator()->topAs<LiveTvPlayer>());
        auto *player = app.navigator()->topAs<LiveTvPlayer>();
        QTRY_VERIFY_WITH_TIMEOUT(player->engine()->playing(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->nowNext()->available(), 20000);
        QCOMPARE(server.requests().size() > 0, true);

        // Down to the second channel: its name box carries its now and next.
        app.key(Qt::Key_Down);
        QTRY_COMPARE(player->channelName(), QStringLiteral("Second"));
        QTRY_VERIFY(app.find(QStringLiteral("nameBoxGuideNow")));
        QVERIFY(textOf(app.find(QStringLiteral("nameBoxGuideNow"))).endsWith(QStringLiteral("two 0")));
        QVERIFY(textOf(app.find(QStringLiteral("nameBoxGuideNext"))).endsWith(QStringLiteral("two 1")));
        QVERIFY(app.find(QStringLiteral("nameBoxGuideProgress")));

        // The menu: what runs on each row, now and next of the focused one.
        app.key(Qt::Key_Return);
        QTRY_VERIFY(app.navigator()->topAs<Menu>());
        QTRY_VERIFY(app.find(QStringLiteral("focusedGuideNow")));
        QVERIFY(textOf(app.find(QStringLiteral("focusedGuideNow"))).endsWith(QStringLiteral("two 0")));
        QCOMPARE(textOf(app.find(QStringLiteral("channelNow0"))), QStringLiteral("one.tv 0"));
        QVERIFY(!app.find(QStringLiteral("channelNow2"))); // "Third" is not in the guide
        app.key(Qt::Key_Down);
        QTRY_VERIFY(!app.find(QStringLiteral("menuGuide")));
        app.key(Qt::Key_Right); // nothing to open for it
        QVERIFY(app.navigator()->topAs<Menu>());
        app.key(Qt::Key_Up);
        QTRY_VERIFY(app.find(QStringLiteral("menuGuide")));

        // Right opens the channel's day, the programme on now focused; Back returns.
        app.key(Qt::Key_Right);
        QTRY_VERIFY(app.navigator()->topAs<ProgrammeDayPage>());
        auto *day = app.navigator()->topAs<ProgrammeDayPage>();
        QVERIFY(day->runningIndex() >= 0);
        QTRY_COMPARE(app.focusItem(), app.find(QStringLiteral("programmeRow%1").arg(day->runningIndex())));
        QVERIFY(textOf(app.focusItem()).contains(QStringLiteral("two 0")));
        app.key(Qt::Key_Down);
        QTRY_COMPARE(app.focusItem(), app.find(QStringLiteral("programmeRow%1").arg(day->runningIndex() + 1)));
        app.key(Qt::Key_Escape);
        QTRY_VERIFY(app.navigator()->topAs<Menu>());
    }
};

QTEST_MAIN(GuideWindowTest)
#include "GuideWindowTest.moc"
