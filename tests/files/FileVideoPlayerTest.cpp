#include "PlayerFixture.h"

#include "files/players/FileVideoPlayer.h"
#include "tool/Toast.h"

#include <QSignalSpy>
#include <QTest>

class FileVideoPlayerTest : public QObject
{
    Q_OBJECT

private:
    static bool waitForPosition(FileVideoPlayer *player, int atLeast)
    {
        return QTest::qWaitFor([&] { return player->positionSeconds() >= atLeast && player->durationSeconds() > 0; }, 15000);
    }

private slots:
    // Presses within 2 s add up in the shown position and reach the engine once, 2.1 s after
    // the last; Forward near the end stops 3 s before it, Back near the start goes to 0.
    void seekRules()
    {
        PlayerFixture f;
        const QString clip = MediaClips::testPattern(60);
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("clip.ts", clip)}, 0);
        QVERIFY(waitForPosition(player, 1));
        QSignalSpy seeks(f.engine.data(), &MediaEngine::seekCompleted);
        const int start = player->positionSeconds();

        for (int press = 1; press <= 3; ++press) {
            player->seekForward();
            QCOMPARE(player->positionSeconds(), start + 15 * press);
            f.clock.advance(500);
        }
        QCOMPARE(player->positionText(), QStringLiteral("00:%1").arg(start + 45, 2, 10, QLatin1Char('0')));
        QVERIFY(player->seeking());
        f.clock.advance(1500); // 2.0 s after the last press: not yet
        QTest::qWait(300);
        QCOMPARE(seeks.size(), 0);
        f.clock.advance(100);
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 1, 10000);
        QVERIFY(!player->seeking());
        QVERIFY2(qAbs(f.engine->position() / 1000 - (start + 45)) <= 1, qPrintable(QString::number(f.engine->position())));
        f.clock.advance(5000);
        QTest::qWait(300);
        QCOMPARE(seeks.size(), 1);

        // Near the end: the slider takes the engine to 57 s of 60, Forward stops at 57.
        player->beginSlide();
        player->endSlide(0.95);
        f.clock.advance(2100);
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 2, 10000);
        QVERIFY(waitForPosition(player, 57));
        player->seekForward();
        QCOMPARE(player->positionSeconds(), player->durationSeconds() - 3);

        // Back within the first 15 s goes to the start.
        player->beginSlide();
        player->endSlide(10.0 / 60.0);
        f.clock.advance(2100);
        QVERIFY(QTest::qWaitFor([&] { return player->positionSeconds() >= 10 && player->positionSeconds() <= 15; }, 10000));
        player->seekBackward();
        QCOMPARE(player->positionSeconds(), 0);
        QCOMPARE(player->positionText(), QStringLiteral("00:00"));
    }

    // Two seconds after the open the menus hold the media's audio track and the item's
    // subtitles after the media's own, the first external one marked; "auto" and "no" never
    // appear. Without subtitles or audio the menus fall back to "Default".
    void trackMenus()
    {
        PlayerFixture f;
        const QString srt = MediaClips::subRipFile();
        const QString second = f.dir.filePath("Film.en.srt");
        QVERIFY(QFile::copy(srt, second));
        const QList<JSubtitle> subtitles{{QStringLiteral("Film.srt"), srt}, {QStringLiteral("Film.en.srt"), second}};
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("Film.ts", MediaClips::testPattern(30), subtitles)}, 0);
        QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
        QVERIFY(player->subtitleEntries().isEmpty());
        // The engine's track list may trail the open by a moment; two real seconds cover it.
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->audioTracks().size() > 2, 10000); // after "auto" and "no"
        f.clock.advance(2000);
        QTRY_COMPARE_WITH_TIMEOUT(f.engine->currentSubtitleTrack().title, QStringLiteral("Film.srt"), 10000);

        QStringList audio;
        for (const auto &entry : player->audioEntries())
            audio << entry.label();
        QCOMPARE(audio, QStringList{QStringLiteral("eng")});
        const PlayerMenu subtitleMenu = player->menu(FileVideoPlayer::Subtitles);
        QCOMPARE(subtitleMenu.entries, (QStringList{QStringLiteral("Film.srt"), QStringLiteral("Film.en.srt")}));
        QCOMPARE(subtitleMenu.selected, 0);
        QVERIFY(f.engine->currentSubtitleTrack().external); // the first one shows from the start

        // Choosing the second one loads it; the engine shows it.
        QSignalSpy tracks(f.engine.data(), &MediaEngine::tracksChanged);
        player->chooseMenuEntry(FileVideoPlayer::Subtitles, 1);
        QCOMPARE(player->selectedSubtitle(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->currentSubtitleTrack().title == QStringLiteral("Film.en.srt"), 10000);
        QVERIFY(!player->overlayVisible());

        // A picture without sound and an item without subtitles.
        const QString silent = MediaClips::make(QStringLiteral("silent.ts"), QStringList{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=5"}
                                                                               + MediaClips::videoCodec(25) + QStringList{"-f", "mpegts"});
        auto *bare = f.open<FileVideoPlayer>({PlayerFixture::item("silent.ts", silent)}, 0);
        QTRY_VERIFY_WITH_TIMEOUT(bare->ready(), 15000);
        f.clock.advance(2000);
        for (auto which : {FileVideoPlayer::Subtitles, FileVideoPlayer::Audio, FileVideoPlayer::Resolution}) {
            const PlayerMenu menu = bare->menu(which);
            QVERIFY(menu.placeholder);
            QCOMPARE(menu.entries, QStringList{QStringLiteral("Default")});
        }
        QCOMPARE(bare->menu(FileVideoPlayer::Audio).label, QStringLiteral("Audios"));
        QCOMPARE(bare->menu(FileVideoPlayer::Speed).entries, (QStringList{"1.0x", "1.5x", "2.0x"}));
    }

    // Subtitles over HTTP carry the folder's credential; one the server refuses is not
    // loaded, one that cannot be fetched also puts the selection back on the first entry.
    void remoteSubtitles()
    {
        PlayerFixture f;
        TestHttpServer::Answer gbk;
        gbk.body = QByteArray("1\r\n00:00:00,000 --> 00:00:05,000\r\n") + QByteArray("\xD6\xD0\xCE\xC4\xD7\xD6\xC4\xBB") + "\r\n";
        f.server.setAnswer(QStringLiteral("/film.srt"), gbk);
        TestHttpServer::Answer missing;
        missing.status = 404;
        f.server.setAnswer(QStringLiteral("/missing.srt"), missing);
        TestHttpServer::Answer dropped;
        dropped.dropConnection = true;
        f.server.setAnswer(QStringLiteral("/dropped.srt"), dropped);

        const QList<JSubtitle> subtitles{{QStringLiteral("film.srt"), f.server.url("/film.srt").toString()},
                                         {QStringLiteral("missing.srt"), f.server.url("/missing.srt").toString()},
                                         {QStringLiteral("dropped.srt"), f.server.url("/dropped.srt").toString()}};
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("film.ts", MediaClips::testPattern(30), subtitles)}, 0,
                                               QStringLiteral("dXNlcjpwdw=="));
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->currentSubtitleTrack().title == QStringLiteral("film.srt"), 15000);
        QCOMPARE(f.server.requests().first().header("Authorization"), QByteArray("Basic dXNlcjpwdw=="));
        f.clock.advance(2000);
        const int engineSubtitles = int(f.engine->subtitleTracks().size());

        player->chooseMenuEntry(FileVideoPlayer::Subtitles, 1);
        QTRY_COMPARE_WITH_TIMEOUT(f.server.requests().size(), 2, 5000);
        QTest::qWait(300);
        QCOMPARE(int(f.engine->subtitleTracks().size()), engineSubtitles);
        QCOMPARE(player->selectedSubtitle(), 1);

        player->chooseMenuEntry(FileVideoPlayer::Subtitles, 2);
        QTRY_COMPARE_WITH_TIMEOUT(player->selectedSubtitle(), 0, 5000);
        QCOMPARE(int(f.engine->subtitleTracks().size()), engineSubtitles);
    }

    // Each file plays to its end and the next follows with its own title; the end of the
    // last closes the player. Every open carries the user agent and the credential.
    void playsThroughTheList()
    {
        PlayerFixture f;
        TestHttpServer::Answer file;
        file.filePath = MediaClips::testPattern(2);
        f.server.setAnswer(QStringLiteral("/1.ts"), file);
        f.server.setAnswer(QStringLiteral("/2.ts"), file);
        const ItemList medias{PlayerFixture::item("1.ts", f.server.url("/1.ts").toString()),
                              PlayerFixture::item("2.ts", f.server.url("/2.ts").toString())};
        auto *player = f.open<FileVideoPlayer>(medias, 0, QStringLiteral("dXNlcjpwdw=="));
        QPointer<FileVideoPlayer> alive(player);
        QCOMPARE(player->title(), QStringLiteral("1.ts"));
        QTRY_COMPARE_WITH_TIMEOUT(player->currentIndex(), 1, 20000);
        QCOMPARE(player->title(), QStringLiteral("2.ts"));
        QVERIFY(f.onStack(player));
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !f.onStack(alive), 20000);
        QCOMPARE(f.navigator.depth(), 1);

        QStringList paths;
        for (const auto &request : f.server.requests()) {
            QCOMPARE(request.header("Authorization"), QByteArray("Basic dXNlcjpwdw=="));
            QVERIFY(request.header("User-Agent").startsWith("Mozilla/5.0 (Macintosh;"));
            paths << request.path;
        }
        QVERIFY(paths.contains(QStringLiteral("/1.ts")) && paths.contains(QStringLiteral("/2.ts")));
    }

    // The overlay leaves 5 s after the last key, each key giving it 5 s more; an open menu
    // or a held slider keeps it until 5 s after they end. While it shows the engine keeps
    // subtitles above the band the view measured, and puts them back once it is gone.
    void overlayIdlesOutAndClearsSubtitles_data()
    {
        QTest::addColumn<QString>("hold");
        QTest::newRow("keys only") << QString();
        QTest::newRow("open menu") << QStringLiteral("menu");
        QTest::newRow("slider held") << QStringLiteral("slide");
    }
    void overlayIdlesOutAndClearsSubtitles()
    {
        QFETCH(QString, hold);
        PlayerFixture f;
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("a.ts", MediaClips::testPattern(30))}, 0);
        QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
        player->setOverlayBand(0.25);
        QCOMPARE(f.engine->subtitleClearance(), 0.0);

        QSignalSpy focus(player, &FileVideoPlayer::focusWanted);
        QVERIFY(player->handleAction(InputAction::Right)); // a seek shows the overlay
        QVERIFY(player->overlayVisible());
        QCOMPARE(focus.last().first().toInt(), int(FileVideoPlayer::FocusArea::Slider));
        QCOMPARE(f.engine->subtitleClearance(), 0.25);
        player->setOverlayBand(0.3); // a resize while it shows
        QCOMPARE(f.engine->subtitleClearance(), 0.3);

        f.clock.advance(4000);
        player->handleAction(InputAction::Down); // any key
        if (hold == QLatin1String("menu"))
            player->showMenu(FileVideoPlayer::Speed);
        else if (hold == QLatin1String("slide"))
            player->beginSlide();
        f.clock.advance(FileVideoPlayer::kOverlayIdleMs - 1);
        QVERIFY(player->overlayVisible());
        f.clock.advance(1);
        QCOMPARE(player->overlayVisible(), !hold.isEmpty());
        if (!hold.isEmpty()) {
            f.clock.advance(10000);
            QVERIFY(player->overlayVisible());
            if (hold == QLatin1String("menu"))
                player->closeMenu();
            else
                player->endSlide(0.5);
            f.clock.advance(FileVideoPlayer::kOverlayIdleMs - 1);
            QVERIFY(player->overlayVisible());
            f.clock.advance(1);
            QVERIFY(!player->overlayVisible());
        }
        QCOMPARE(focus.last().first().toInt(), int(FileVideoPlayer::FocusArea::Video));
        QCOMPARE(f.engine->subtitleClearance(), 0.0);
    }

    // Back closes one layer at a time: the open menu, the overlay, then the player.
    void backLayers()
    {
        PlayerFixture f;
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("a.ts", MediaClips::testPattern(10)),
                                                PlayerFixture::item("b.ts", MediaClips::testPattern(10))}, 0);
        QPointer<FileVideoPlayer> alive(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
        QVERIFY(player->handleAction(InputAction::Select));
        QVERIFY(player->overlayVisible());
        player->showMenu(FileVideoPlayer::Episodes);
        QCOMPARE(player->menu(FileVideoPlayer::Episodes).entries, (QStringList{"1 a.ts", "2 b.ts"}));
        QVERIFY(player->handleAction(InputAction::Back));
        QCOMPARE(player->openMenu(), -1);
        QVERIFY(player->overlayVisible());
        QVERIFY(!player->requestBack());
        QVERIFY(!player->overlayVisible());
        QVERIFY(f.onStack(player));
        // The current episode only hides the overlay; another one plays.
        player->toggleOverlay();
        player->chooseMenuEntry(FileVideoPlayer::Episodes, 0);
        QCOMPARE(player->currentIndex(), 0);
        QVERIFY(!player->overlayVisible());
        player->chooseMenuEntry(FileVideoPlayer::Episodes, 1);
        QCOMPARE(player->title(), QStringLiteral("b.ts"));
        QVERIFY(player->handleAction(InputAction::Back));
        QTRY_VERIFY(!alive || !f.onStack(alive));
    }

    // The remote's seek keys step 10 s back and 30 s forward through the same delayed seek,
    // showing the overlay with the slider focused; the subtitle key turns the item's own
    // subtitle off and on again, naming the choice.
    void seekAndSubtitleKeys()
    {
        PlayerFixture f;
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        const QList<JSubtitle> subtitles{{QStringLiteral("Film.srt"), MediaClips::subRipFile()}};
        auto *player = f.open<FileVideoPlayer>({PlayerFixture::item("clip.ts", MediaClips::testPattern(120), subtitles)}, 0);
        QVERIFY(waitForPosition(player, 1));
        QSignalSpy focus(player, &FileVideoPlayer::focusWanted);
        QSignalSpy seeks(f.engine.data(), &MediaEngine::seekCompleted);
        const int start = player->positionSeconds();
        QVERIFY(player->handleAction(InputAction::SeekForward));
        QCOMPARE(player->positionSeconds(), start + 30);
        QVERIFY(player->overlayVisible());
        QCOMPARE(focus.last().first().toInt(), int(FileVideoPlayer::FocusArea::Slider));
        QVERIFY(player->handleAction(InputAction::SeekBackward));
        QCOMPARE(player->positionSeconds(), start + 20);
        f.clock.advance(SeekDebounce::kCheckDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 1, 10000);
        QVERIFY2(qAbs(f.engine->position() / 1000 - (start + 20)) <= 1, qPrintable(QString::number(f.engine->position())));

        f.clock.advance(2000); // the menus are collected
        QTRY_COMPARE_WITH_TIMEOUT(f.engine->currentSubtitleTrack().title, QStringLiteral("Film.srt"), 10000);
        QCOMPARE(player->menu(FileVideoPlayer::Subtitles).entries, QStringList{QStringLiteral("Film.srt")});
        QVERIFY(player->handleAction(InputAction::Subtitles));
        QTRY_COMPARE_WITH_TIMEOUT(f.engine->currentSubtitleTrack().id, QStringLiteral("no"), 10000);
        QVERIFY(player->handleAction(InputAction::Subtitles));
        QCOMPARE(player->selectedSubtitle(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.engine->currentSubtitleTrack().title, QStringLiteral("Film.srt"), 10000);
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts.at(0).first().toString(), QStringLiteral("Subtitles off"));
        QCOMPARE(toasts.at(1).first().toString(), QStringLiteral("Subtitles: Film.srt"));
    }
};

QTEST_MAIN(FileVideoPlayerTest)
#include "FileVideoPlayerTest.moc"
