#include "PlayerFixture.h"

#include "files/players/AudioPlayer.h"
#include "tool/Toast.h"

#include <QSignalSpy>
#include <QTest>
#include <QTime>

namespace {

QString tone(int seconds, int frequency)
{
    return MediaClips::make(QStringLiteral("tone%1-%2.wav").arg(seconds).arg(frequency),
                            {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(seconds)});
}

ItemList tones(int count, int seconds)
{
    ItemList out;
    for (int i = 0; i < count; ++i)
        out << PlayerFixture::item(QStringLiteral("%1.wav").arg(i), tone(seconds, 300 + 100 * i));
    return out;
}

} // namespace

class AudioPlayerTest : public QObject
{
    Q_OBJECT
private slots:
    // Next after the last plays the first, previous before the first plays the last; the
    // song list and the loop menu mark the current choice.
    void wrapsAround()
    {
        PlayerFixture f;
        auto *player = f.open<AudioPlayer>(tones(3, 5), 2);
        QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 10000);
        player->next();
        QCOMPARE(player->currentIndex(), 0);
        QCOMPARE(player->title(), QStringLiteral("0.wav"));
        player->previous();
        QCOMPARE(player->currentIndex(), 2);
        QCOMPARE(player->menu(AudioPlayer::SongList).entries, (QStringList{"1 0.wav", "2 1.wav", "3 2.wav"}));
        QCOMPARE(player->menu(AudioPlayer::SongList).selected, 2);
        QCOMPARE(player->menu(AudioPlayer::Loop).entries, (QStringList{"List", "Single"}));
        QCOMPARE(player->menu(AudioPlayer::Loop).selected, 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->playing(), 10000);
    }

    // At the end of a file: list loop moves on (a list of one plays it again), single loop
    // starts the same file over.
    void loops_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("loopEntry");
        QTest::addColumn<QList<int>>("indexes");
        QTest::newRow("list") << 2 << 0 << QList<int>{1, 0};
        QTest::newRow("list of one") << 1 << 0 << QList<int>{0, 0};
        QTest::newRow("single") << 2 << 1 << QList<int>{0, 0};
    }
    void loops()
    {
        QFETCH(int, count);
        QFETCH(int, loopEntry);
        QFETCH(QList<int>, indexes);
        PlayerFixture f;
        auto *player = f.open<AudioPlayer>(tones(count, 1), 0);
        player->chooseMenuEntry(AudioPlayer::Loop, loopEntry);
        QSignalSpy changes(player, &AudioPlayer::itemChanged);
        QList<int> seen;
        connect(player, &AudioPlayer::itemChanged, this, [&] { seen << player->currentIndex(); });
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= indexes.size(), 20000);
        QCOMPARE(seen.mid(0, indexes.size()), indexes);
        QVERIFY(!player->failed());
    }

    // A file that cannot be played: a toast naming it with the engine's reason, and from then
    // on no file follows by itself.
    void errorStopsTheRun()
    {
        PlayerFixture f;
        QStringList toasts;
        QObject listening; // the list goes with this test
        connect(&Toast::instance(), &Toast::toastShown, &listening, [&](const QString &text) { toasts << text; });
        ItemList medias = tones(2, 1);
        medias.prepend(PlayerFixture::item("gone.wav", f.dir.filePath("gone.wav")));
        auto *player = f.open<AudioPlayer>(medias, 0);
        QTRY_VERIFY_WITH_TIMEOUT(player->failed(), 10000);
        QCOMPARE(toasts, QStringList{QStringLiteral("\"gone.wav\" could not be played: loading failed")});
        player->chooseMenuEntry(AudioPlayer::SongList, 1);
        QCOMPARE(player->currentIndex(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->completed(), 10000);
        QTest::qWait(500);
        QCOMPARE(player->currentIndex(), 1);
    }

    // The slider's seek reaches the engine 100 ms after the drag ends.
    void sliderSeeksLater()
    {
        PlayerFixture f;
        auto *player = f.open<AudioPlayer>(tones(1, 20), 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->duration() > 0, 10000);
        QSignalSpy seeks(f.engine.data(), &MediaEngine::seekCompleted);
        player->beginSlide();
        player->slideTo(0.5);
        player->endSlide(0.5);
        QCOMPARE(player->positionText(), QStringLiteral("00:10"));
        f.clock.advance(99);
        QTest::qWait(200);
        QCOMPARE(seeks.size(), 0);
        f.clock.advance(1);
        QTRY_COMPARE_WITH_TIMEOUT(seeks.size(), 1, 10000);
        QVERIFY(!player->seeking());
        QVERIFY(qAbs(f.engine->position() - 10000) < 1500);
    }

    // The remote's seek keys reach a song too, within its length; the subtitle key says there
    // are none.
    void remoteKeys()
    {
        PlayerFixture f;
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        auto *player = f.open<AudioPlayer>(tones(1, 60), 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.engine->duration() > 0, 10000);
        QSignalSpy seeks(f.engine.data(), &MediaEngine::seekCompleted);
        const auto shown = [player] { return QTime(0, 0).secsTo(QTime::fromString(player->positionText(), "mm:ss")); };
        const int start = shown();
        QVERIFY(player->handleAction(InputAction::SeekForward));
        QCOMPARE(shown(), start + 30);
        QCOMPARE(player->progress(), (start + 30) / 60.0);
        QVERIFY(player->handleAction(InputAction::SeekBackward));
        QCOMPARE(shown(), start + 20);
        f.clock.advance(100); // both seeks go out; the engine ends at the last
        QTRY_VERIFY_WITH_TIMEOUT(seeks.size() >= 1 && !player->seeking(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(f.engine->position() - (start + 20) * 1000) < 1500, 10000);
        QVERIFY(player->handleAction(InputAction::Subtitles));
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("No subtitles"));
    }
};

QTEST_MAIN(AudioPlayerTest)
#include "AudioPlayerTest.moc"
