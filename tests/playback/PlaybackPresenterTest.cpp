#include "FakeMediaEngine.h"
#include "ManualClock.h"

#include "playback/PlaybackPresenter.h"
#include "platform/mpris/MediaSession.h"

#include <QSignalSpy>
#include <QTest>

namespace {

PlaybackRules rulesFor(const QString &kind)
{
    if (kind == QLatin1String("audio"))
        return PlaybackRules::audio();
    if (kind == QLatin1String("live"))
        return PlaybackRules::live();
    return PlaybackRules::video();
}

// The engine, the screen's clock and the presenter of one player.
struct Player
{
    FakeMediaEngine engine;
    ManualClock clock;
    PlaybackPresenter presenter;

    explicit Player(const QString &kind) : presenter(&engine, clock, rulesFor(kind)) {}

    // The engine plays at `positionMs` of `lengthMs`.
    void at(qint64 positionMs, qint64 lengthMs)
    {
        engine.knowLength(lengthMs);
        engine.playTo(positionMs);
    }
};

MediaTrack track(const QString &id, const QString &title, const QString &language = {}, bool external = false)
{
    return {id, title, language, external};
}

} // namespace

class PlaybackPresenterTest : public QObject
{
    Q_OBJECT
private slots:
    // Positions under a second are not shown; texts carry hours only when there are any; the
    // slider's share stays within 0..1, a song past its length puts it back at the start.
    void positionTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<QString>("positionText");
        QTest::addColumn<QString>("durationText");
        QTest::addColumn<double>("progress");
        QTest::newRow("under a second") << "video" << 60000LL << 999LL << "00:00" << "00:00" << 0.0;
        QTest::newRow("minutes") << "video" << 600000LL << 75400LL << "01:15" << "10:00" << 0.125;
        QTest::newRow("hours") << "video" << 7200000LL << 3725000LL << "01:02:05" << "02:00:00" << 3725.0 / 7200;
        QTest::newRow("length unknown") << "video" << 0LL << 5000LL << "00:05" << "00:00" << 0.0;
        QTest::newRow("at the end") << "video" << 60000LL << 60000LL << "01:00" << "01:00" << 1.0;
        QTest::newRow("film past its end") << "video" << 60000LL << 70000LL << "01:10" << "01:00" << 1.0;
        QTest::newRow("song past its end") << "audio" << 60000LL << 70000LL << "01:10" << "01:00" << 0.0;
        QTest::newRow("song at its end") << "audio" << 60000LL << 60000LL << "01:00" << "01:00" << 1.0;
    }
    void positionTexts()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, lengthMs);
        QFETCH(qint64, positionMs);
        Player p(kind);
        QSignalSpy shown(&p.presenter, &PlaybackPresenter::positionShown);
        p.at(positionMs, lengthMs);
        QTEST(p.presenter.positionText(), "positionText");
        QTEST(p.presenter.durationText(), "durationText");
        QTEST(p.presenter.progress(), "progress");
        QCOMPARE(shown.size(), positionMs >= 1000 ? 1 : 0);
    }

    // Positions keep coming while nothing shows them; they are drawn only while it does.
    void redrawsOnlyWhileShown()
    {
        Player p("video");
        bool visible = false;
        p.presenter.setShownWhen([&] { return visible; });
        QSignalSpy shown(&p.presenter, &PlaybackPresenter::positionShown);
        p.at(5000, 60000);
        QCOMPARE(shown.size(), 0);
        QCOMPARE(p.presenter.positionText(), QStringLiteral("00:05"));
        visible = true;
        p.engine.playTo(6000);
        QCOMPARE(shown.size(), 1);
    }

    // Steps by the rules of each kind of media, by the players' own steps and by the seek
    // actions (10 s back, 30 s forward); live channels do not seek.
    void steps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<int>("action"); // an InputAction, or None for a step of `step`
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<int>("target");
        QTest::newRow("film forward") << "video" << 60000LL << 10000LL << int(InputAction::None) << 15 << true << 25;
        QTest::newRow("film forward near the end") << "video" << 60000LL << 50000LL << int(InputAction::None) << 15 << true << 57;
        QTest::newRow("film back near the start") << "video" << 60000LL << 10000LL << int(InputAction::None) << -15 << true << 0;
        QTest::newRow("film of unknown length") << "video" << 0LL << 5000LL << int(InputAction::None) << 15 << true << 0;
        QTest::newRow("song to its end") << "audio" << 60000LL << 55000LL << int(InputAction::None) << 10 << true << 60;
        QTest::newRow("song of unknown length") << "audio" << 0LL << 5000LL << int(InputAction::None) << 10 << false << 5;
        QTest::newRow("forward action") << "video" << 600000LL << 100000LL << int(InputAction::SeekForward) << 0 << true << 130;
        QTest::newRow("back action") << "video" << 600000LL << 100000LL << int(InputAction::SeekBackward) << 0 << true << 90;
        QTest::newRow("forward action in a song") << "audio" << 60000LL << 45000LL << int(InputAction::SeekForward) << 0 << true << 60;
        QTest::newRow("live forward") << "live" << 0LL << 100000LL << int(InputAction::SeekForward) << 0 << false << 100;
        QTest::newRow("live back") << "live" << 0LL << 100000LL << int(InputAction::SeekBackward) << 0 << false << 100;
    }
    void steps()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, lengthMs);
        QFETCH(qint64, positionMs);
        QFETCH(int, action);
        QFETCH(int, step);
        QFETCH(bool, moves);
        QFETCH(int, target);
        Player p(kind);
        p.at(positionMs, lengthMs);
        QSignalSpy requested(&p.presenter, &PlaybackPresenter::seekRequested);
        const bool moved = action == InputAction::None ? p.presenter.stepBy(step)
                                                        : p.presenter.handleAction(Action(action));
        QCOMPARE(moved, moves);
        QCOMPARE(requested.size(), moves ? 1 : 0);
        QCOMPARE(p.presenter.seeking(), moves);
        QCOMPARE(p.presenter.positionSeconds(), target);
        p.clock.advance(PlaybackRules::video().seekDelayMs);
        QCOMPARE(p.engine.seeks, moves ? QList<int>{target} : QList<int>{});
        if (moves)
            QTRY_VERIFY(!p.presenter.seeking());
    }

    // Films: requests within 2 s add up to one engine seek, 2.1 s after the last. Songs: every
    // request reaches the engine 100 ms after it came. Positions reported meanwhile are not shown.
    void seekDebounce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("gapsMs"); // before each request after the first
        QTest::addColumn<int>("quietMs");       // after the last: nothing yet
        QTest::addColumn<QList<int>>("seeks");  // once a further millisecond has passed
        QTest::newRow("film, presses close together") << "video" << QList<int>{500, 500} << 2099 << QList<int>{145};
        QTest::newRow("film, presses apart") << "video" << QList<int>{2200} << 2099 << QList<int>{115, 130};
        QTest::newRow("song") << "audio" << QList<int>{50} << 99 << QList<int>{110, 120};
    }
    void seekDebounce()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, gapsMs);
        QFETCH(int, quietMs);
        QFETCH(QList<int>, seeks);
        Player p(kind);
        p.at(100000, 600000);
        const int step = kind == QLatin1String("audio") ? 10 : 15;
        p.presenter.stepBy(step);
        for (int gap : gapsMs) {
            p.clock.advance(gap);
            p.presenter.stepBy(step);
        }
        const QString shown = p.presenter.positionText();
        p.engine.playTo(101000);
        QCOMPARE(p.presenter.positionText(), shown);
        p.clock.advance(quietMs);
        QCOMPARE(p.engine.seeks.size(), seeks.size() - 1);
        QVERIFY(p.presenter.seeking());
        p.clock.advance(1);
        QCOMPARE(p.engine.seeks, seeks);
        QTRY_VERIFY(!p.presenter.seeking());
    }

    // The slider: held, it shows its own share; let go, the engine goes to that share of
    // the length and the desktop's controls hear of it.
    void slider()
    {
        Player p("video");
        MediaSession session;
        p.presenter.setSession(&session);
        QSignalSpy announced(&session, &MediaSession::seekedTo);
        p.at(10000, 60000);
        p.presenter.beginSlide();
        QVERIFY(p.presenter.sliding());
        p.presenter.slideTo(1.5);
        QCOMPARE(p.presenter.progress(), 1.0);
        p.engine.playTo(11000); // ignored while held
        QCOMPARE(p.presenter.positionText(), QStringLiteral("00:10"));
        p.presenter.endSlide(0.5);
        QVERIFY(!p.presenter.sliding());
        QCOMPARE(p.presenter.positionText(), QStringLiteral("00:30"));
        p.clock.advance(PlaybackRules::video().seekDelayMs);
        QCOMPARE(p.engine.seeks, QList<int>{30});
        QTRY_COMPARE(announced.size(), 1);
        QCOMPARE(announced.first().first().toLongLong(), 30000000LL);
    }

    // The button's icon follows the toggle, not the engine; once the screen has closed the
    // engine is still told, the icon stays.
    void playToggle()
    {
        Player p("audio");
        p.engine.open(QStringLiteral("a.wav"));
        QTRY_VERIFY(p.engine.playing());
        QSignalSpy changed(&p.presenter, &PlaybackPresenter::playingChanged);
        p.presenter.togglePlay();
        QVERIFY(!p.presenter.playing());
        QVERIFY(!p.engine.playing());
        p.presenter.togglePlay();
        QVERIFY(p.presenter.playing());
        QVERIFY(p.engine.playing());
        QCOMPARE(changed.size(), 2);
        p.presenter.togglePlay();
        QCOMPARE(changed.size(), 3);
        p.presenter.end();
        p.presenter.togglePlay();
        QVERIFY(p.engine.playing());
        QVERIFY(!p.presenter.playing());
        QCOMPARE(changed.size(), 3);
        p.at(5000, 60000);
        p.presenter.restart(); // another item: the icon shows playing, the texts start over
        QCOMPARE(changed.size(), 4);
        QVERIFY(p.presenter.playing());
        QCOMPARE(p.presenter.positionText(), QStringLiteral("00:00"));
        QCOMPARE(p.presenter.durationText(), QStringLiteral("00:00"));
    }

    // Two seconds after an open the menus hold the media's own tracks (not "auto", "no" or
    // those added from files), the item's subtitles after them, the first of those marked.
    // Choosing one of the engine's goes to the engine, one of the item's is loaded.
    void trackMenus()
    {
        Player p("video");
        p.presenter.setExternalSubtitles([] { return QList<TrackChoice>{TrackChoice::externalSubtitle("/s/a.srt", "a.srt")}; });
        p.engine.showTracks({track("1", {}, "eng")}, {track("1", "English"), track("2", {}, "chi"), track("3", "a.srt", {}, true)});
        QSignalSpy changed(&p.presenter, &PlaybackPresenter::tracksChanged);
        QSignalSpy loads(&p.presenter, &PlaybackPresenter::externalSubtitleChosen);
        p.presenter.collectTracksLater(false);
        p.clock.advance(PlaybackPresenter::kTrackCollectionMs - 1);
        QCOMPARE(changed.size(), 0);
        p.clock.advance(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(p.presenter.audioLabels(), QStringList{"eng"});
        QCOMPARE(p.presenter.subtitleLabels(), (QStringList{"English", "chi", "a.srt"}));
        QCOMPARE(p.presenter.selectedSubtitle(), 2);

        p.presenter.chooseSubtitle(2); // the current one: nothing
        QCOMPARE(changed.size(), 1);
        p.presenter.chooseSubtitle(1);
        QCOMPARE(p.engine.subtitleChoices, QStringList{"2"});
        p.presenter.chooseSubtitle(2);
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.first().first().toString(), QStringLiteral("/s/a.srt"));
        QCOMPARE(p.engine.subtitleChoices, QStringList{"2"});
        p.presenter.resetSubtitleSelection(); // it could not be had
        QCOMPARE(p.presenter.selectedSubtitle(), 0);
        p.presenter.chooseAudio(0);
        QCOMPARE(p.engine.audioChoices, QStringList{});

        // The next item's collection starts from nothing.
        p.presenter.setExternalSubtitles({});
        p.engine.showTracks({}, {});
        p.presenter.collectTracks(true);
        QVERIFY(p.presenter.subtitles().isEmpty());
        QVERIFY(p.presenter.audios().isEmpty());
    }

    // The subtitle key: the next track, after the last none, then the first again, each
    // named in a toast. A player with menus goes by them; one without by the engine's list.
    void subtitleKey_data()
    {
        QTest::addColumn<bool>("menus");
        QTest::addColumn<QList<MediaTrack>>("subtitles");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("toasts");
        const QList<MediaTrack> two{track("1", "English"), track("2", {}, "chi")};
        QTest::newRow("from the first") << false << two << "1" << QStringList{"2", "no", "1"}
                                        << QStringList{"Subtitles: chi", "Subtitles off", "Subtitles: English"};
        QTest::newRow("from none") << false << two << "no" << QStringList{"1", "2", "no"}
                                   << QStringList{"Subtitles: English", "Subtitles: chi", "Subtitles off"};
        QTest::newRow("one track") << false << QList<MediaTrack>{track("1", "English")} << "1" << QStringList{"no", "1", "no"}
                                   << QStringList{"Subtitles off", "Subtitles: English", "Subtitles off"};
        QTest::newRow("no tracks") << false << QList<MediaTrack>{} << "auto" << QStringList{}
                                   << QStringList{"No subtitles", "No subtitles", "No subtitles"};
        QTest::newRow("menus, the first marked") << true << two << "1" << QStringList{"2", "no", "1"}
                                                 << QStringList{"Subtitles: chi", "Subtitles off", "Subtitles: English"};
    }
    void subtitleKey()
    {
        QFETCH(bool, menus);
        QFETCH(QList<MediaTrack>, subtitles);
        QFETCH(QString, current);
        Player p(menus ? "video" : "live");
        p.engine.showTracks({}, subtitles, QStringLiteral("auto"), current);
        if (menus)
            p.presenter.collectTracks(false);
        QSignalSpy toasts(&p.presenter, &PlaybackPresenter::announced);
        for (int press = 0; press < 3; ++press)
            QVERIFY(p.presenter.handleAction(InputAction::Subtitles));
        QTEST(p.engine.subtitleChoices, "chosen");
        QStringList texts;
        for (const QList<QVariant> &toast : toasts)
            texts << toast.first().toString();
        QTEST(texts, "toasts");
    }

    // An item's own subtitle takes part in the turn like the engine's tracks.
    void subtitleKeyLoadsTheItemsOwn()
    {
        Player p("video");
        p.presenter.setExternalSubtitles([] { return QList<TrackChoice>{TrackChoice::externalSubtitle("/s/a.srt", "a.srt")}; });
        p.engine.showTracks({}, {track("1", "English")});
        p.presenter.collectTracks(false); // the item's own is marked: it was loaded at the open
        QSignalSpy loads(&p.presenter, &PlaybackPresenter::externalSubtitleChosen);
        p.presenter.nextSubtitle();
        p.presenter.nextSubtitle();
        p.presenter.nextSubtitle();
        QCOMPARE(p.engine.subtitleChoices, (QStringList{"no", "1"}));
        QCOMPARE(loads.size(), 1);
        QCOMPARE(p.presenter.selectedSubtitle(), 1);
    }

    // The engine's end of an item and its errors reach the screen through the presenter;
    // other actions are the screen's.
    void relaysTheEngine()
    {
        Player p("audio");
        QSignalSpy ended(&p.presenter, &PlaybackPresenter::itemEnded);
        QSignalSpy failed(&p.presenter, &PlaybackPresenter::failed);
        p.engine.failing << QStringLiteral("gone.wav");
        p.engine.open(QStringLiteral("gone.wav"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("loading failed"));
        p.engine.finishStream();
        QCOMPARE(ended.size(), 1);
        for (Action other : {InputAction::PlayPause, InputAction::Left, InputAction::Select})
            QVERIFY(!p.presenter.handleAction(other));
    }

    void showMenu()
    {
        Player p("audio");
        QSignalSpy changed(&p.presenter, &PlaybackPresenter::openMenuChanged);
        QVERIFY(!p.presenter.showMenu(2, 2));
        QVERIFY(!p.presenter.closeMenu());
        QVERIFY(p.presenter.showMenu(1, 2));
        QCOMPARE(p.presenter.openMenu(), 1);
        QVERIFY(p.presenter.closeMenu());
        QCOMPARE(p.presenter.openMenu(), -1);
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_MAIN(PlaybackPresenterTest)
#include "PlaybackPresenterTest.moc"
