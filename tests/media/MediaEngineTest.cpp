// The libmpv engine, headless, against real media served over HTTP on 127.0.0.1.
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "platform/media/mpv/MpvMediaEngine.h"

#include <QLoggingCategory>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The text holds a comma itself, in "(KHTML, like Gecko)", so each header test that sends it also
// covers a value with a comma.
const QString kBrowserAgent = QStringLiteral(
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_4) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/13.1.1 Safari/605.1.15");
constexpr int kWait = 30000; // generous: the machine is shared and mpv decodes in software

// One headless player and a record of what it reported.
struct Player
{
    // Declared before the spies because members are initialised in this order: each spy connects
    // to a live engine before a test can call open(), and on destruction the spies go first.
    MpvMediaEngine engine{MpvMediaEngine::Options{MpvOutput::Headless, {}}};
    QSignalSpy opened{&engine, &MediaEngine::opened};
    QSignalSpy playing{&engine, &MediaEngine::playingChanged};
    QSignalSpy completed{&engine, &MediaEngine::completedChanged};
    QSignalSpy positions{&engine, &MediaEngine::positionChanged};
    QSignalSpy errors{&engine, &MediaEngine::errorOccurred};
    QSignalSpy seeks{&engine, &MediaEngine::seekCompleted};

    // The values a spy of one-argument signals has seen, in order.
    template<typename T>
    static QList<T> values(const QSignalSpy &spy)
    {
        QList<T> list;
        // Each entry of a spy is the argument list of one emission, so the result keeps one value
        // per signal, equal neighbours included.
        for (const QList<QVariant> &arguments : spy)
            list.append(arguments.at(0).value<T>());
        return list;
    }
    // Compares each value with the one before it: {true, false, true} has no repeat, {true, true}
    // has one. An empty or one-element list has none, as the loop starts at the second value.
    static bool hasRepeats(const QList<bool> &changes)
    {
        for (qsizetype i = 1; i < changes.size(); ++i) {
            if (changes[i] == changes[i - 1])
                return true;
        }
        return false;
    }
};

// Collects the engine's log lines (debug included, whatever the logging rules say) while it
// lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and outlives each capture, so lines of an earlier data row would
        // otherwise count for this one.
        lines().clear();
        // installFilter() runs the new filter over the categories already registered before it
        // returns. The assignment happens after that, so during the first capture's pass
        // previousFilter() is still null.
        previousFilter() = QLoggingCategory::installFilter(&LogCapture::filter);
        m_previousHandler = qInstallMessageHandler(&LogCapture::handle);
    }
    // Puts back both hooks. Installing the old filter runs it over the registered categories
    // again, so the forced debug output does not last beyond the capture.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previousHandler);
        QLoggingCategory::installFilter(previousFilter());
    }
    // Static, like previousFilter(), because Qt takes plain function pointers for the filter and
    // the handler and passes them no object. Hence one capture at a time: a nested one would empty
    // this list and store filter() as its own predecessor, which would then call itself without
    // end.
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static QLoggingCategory::CategoryFilter &previousFilter()
    {
        static QLoggingCategory::CategoryFilter previous = nullptr;
        return previous;
    }
    static void filter(QLoggingCategory *category)
    {
        // The earlier filter decides first and the engine's category is forced on afterwards; in
        // the other order a logging rule could switch it off again.
        if (previousFilter())
            previousFilter()(category);
        if (QByteArray(category->categoryName()) == "tandrel.engine")
            category->setEnabled(QtDebugMsg, true);
    }
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        // Comparing as QByteArray compares the text and not the pointers. Messages of other
        // categories are dropped while the capture lives; they are not passed on to the previous
        // handler.
        if (QByteArray(context.category) == "tandrel.engine")
            lines().append(text);
    }
    QtMessageHandler m_previousHandler = nullptr;
};

// Keeps the order of the tracks and gives an untitled track an empty text, so a whole track list
// can be compared at once.
QStringList trackTitles(const QList<MediaTrack> &tracks)
{
    QStringList titles;
    for (const MediaTrack &track : tracks)
        titles.append(track.title);
    return titles;
}
} // namespace

// QtTest runs the private slots in the order declared, initTestCase() first, and calls a slot
// ending in _data for the rows of its namesake. The server and the two clips are shared by all
// tests, while each test or row makes its own engine.
class MediaEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void createsNothingBeforeAnOpen();
    void playsToTheEnd();
    void sendsExactlyTheGivenHeaders_data();
    void sendsExactlyTheGivenHeaders();
    void reportsAnErrorForMissingMedia_data();
    void reportsAnErrorForMissingMedia();
    void startsAtTheGivenPosition_data();
    void startsAtTheGivenPosition();
    void seeks_data();
    void seeks();
    void listsAudioAndSubtitleTracks();
    void addsSubtitlesFromTextAndFile();
    void aLaterOpenReplacesAnEarlierOne();
    void pausesResumesAndChangesRate();
    void stopEndsPlaybackWithoutCompletion();
    void releaseSilencesTheEngine();

private:
    QUrl serve(const QString &path, const QString &file);

    // Lives as long as the test object, so its list of requests grows from test to test; a test
    // that reads it has to pick out its own path.
    TestHttpServer m_server;
    // Path of the 2 s clip, for tests that wait for the end.
    QString m_short;
    // Path of the 10 s clip, long enough to start, seek or pause in without reaching the end.
    QString m_long;
};

// Makes the server answer the path with the contents of the file, and builds the address from the
// same path, so a caller cannot ask for another one by mistake.
QUrl MediaEngineTest::serve(const QString &path, const QString &file)
{
    TestHttpServer::Answer answer;
    answer.filePath = file;
    m_server.setAnswer(path, answer);
    return m_server.url(path);
}

void MediaEngineTest::initTestCase()
{
    m_short = MediaClips::testPattern(2);
    m_long = MediaClips::testPattern(10);
    // An empty path means the clip could not be made. A failure in initTestCase() makes QtTest
    // leave out the remaining tests, so none of them runs without media.
    QVERIFY2(!m_short.isEmpty() && !m_long.isEmpty(), "ffmpeg could not make the test media");
    serve(QStringLiteral("/short.ts"), m_short);
    serve(QStringLiteral("/long.ts"), m_long);
}

void MediaEngineTest::createsNothingBeforeAnOpen()
{
    MpvMediaEngine engine(MpvMediaEngine::Options{MpvOutput::Headless, {}});
    // The player core is made lazily: play, pause and stop on an engine without media must leave
    // it null, and open() must have made it by the time it returns, as no event loop runs in
    // between.
    QVERIFY(!engine.core());
    engine.play();
    engine.pause();
    engine.stop();
    QVERIFY(!engine.core());
    engine.open(m_server.url(QStringLiteral("/short.ts")).toString());
    QVERIFY(engine.core());
}

void MediaEngineTest::playsToTheEnd()
{
    Player p;
    bool accepted = false;
    p.engine.open(m_server.url(QStringLiteral("/short.ts")).toString(), {}, std::nullopt,
                  [&](bool ok) { accepted = ok; });
    QTRY_COMPARE_WITH_TIMEOUT(p.opened.size(), 1, kWait);
    QCOMPARE(p.opened.at(0).at(0).toBool(), true);
    // Checked without a wait of its own, so the callback must have run by the time the opened
    // signal is seen.
    QVERIFY(accepted);
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.completed(), kWait);

    // The exact lists allow one start and one end, without repeated signals, and playing must
    // already be false when completion is seen.
    QCOMPARE(Player::values<bool>(p.playing), (QList<bool>{true, false}));
    QCOMPARE(Player::values<bool>(p.completed), QList<bool>{true});
    QVERIFY(p.errors.isEmpty());
    // The container's duration may differ a little from the clip's 2000 ms; 1900 to 2100 pass.
    QVERIFY2(qAbs(p.engine.duration() - 2000) <= 100, qPrintable(QString::number(p.engine.duration())));
    const QList<qint64> positions = Player::values<qint64>(p.positions);
    QVERIFY2(positions.size() > 10, "positions are reported while playing");
    // Equal neighbours are allowed, a step back is not. The last report must lie within 200 ms of
    // the nominal end.
    QVERIFY(std::is_sorted(positions.cbegin(), positions.cend()));
    QVERIFY(positions.last() >= 1800);
}

void MediaEngineTest::sendsExactlyTheGivenHeaders_data()
{
    QTest::addColumn<MediaHeaders>("headers");
    QTest::addColumn<MediaHeaders>("arriving");
    const MediaHeaders agent{{"User-Agent", kBrowserAgent}};
    QTest::newRow("user agent only") << agent << agent;
    const MediaHeaders authorised{{"User-Agent", kBrowserAgent}, {"Authorization", "Basic dXNlcjpwYXNz"}};
    QTest::newRow("with authorisation") << authorised << authorised;
    // mpv separates the entries of a list option with commas, so these values would be split into
    // several headers if they were handed over unescaped. ",," covers a value made of nothing
    // else.
    const MediaHeaders commas{{"X-Tags", "one, two,three"}, {"User-Agent", kBrowserAgent}, {"X-Empty-Parts", ",,"}};
    QTest::newRow("values with commas") << commas << commas;
    // The carriage return and line feed are taken out and the rest stays in the value: "a", the
    // break and "X-Injected: 1" arrive as the single text "aX-Injected: 1".
    QTest::newRow("line breaks cannot add headers")
        << MediaHeaders{{"User-Agent", kBrowserAgent}, {"X-Note", "a\r\nX-Injected: 1"}}
        << MediaHeaders{{"User-Agent", kBrowserAgent}, {"X-Note", "aX-Injected: 1"}};
}

void MediaEngineTest::sendsExactlyTheGivenHeaders()
{
    QFETCH(MediaHeaders, headers);
    QFETCH(MediaHeaders, arriving);
    // One path per data row, such as /headers-user-agent-only.ts, so the requests of this row can
    // be told from those of other rows and tests.
    const QString path = QStringLiteral("/headers-%1.ts").arg(QTest::currentDataTag()).replace(' ', '-');
    const QUrl url = serve(path, m_long);

    Player p;
    p.engine.open(url.toString(), headers);
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    bool sought = false;
    p.engine.seekTo(8, [&](bool ok) { sought = ok; }); // may need a further ranged request
    QTRY_VERIFY_WITH_TIMEOUT(sought, kWait);

    // What any HTTP client sends on its own; everything else must be ours and given.
    QSet<QByteArray> allowed{"host", "accept", "range", "connection"};
    // Header names are case-insensitive, so both sides are lowered before they are compared.
    for (const auto &[name, value] : arriving)
        allowed.insert(name.toLatin1().toLower());

    int seen = 0;
    for (const TestHttpServer::Request &request : m_server.requests()) {
        if (request.path != path)
            continue;
        ++seen;
        for (const auto &[name, value] : arriving) {
            // Collects every value sent under the name, not just the first: a header sent twice
            // gives a list of two and fails the comparison.
            QList<QByteArray> values;
            for (const auto &[sentName, sentValue] : request.headers) {
                if (sentName.compare(name.toLatin1(), Qt::CaseInsensitive) == 0)
                    values.append(sentValue);
            }
            QCOMPARE(values, QList<QByteArray>{value.toUtf8()});
        }
        for (const auto &[sentName, sentValue] : request.headers)
            QVERIFY2(allowed.contains(sentName.toLower()), sentName + ": " + sentValue);
    }
    // Without a matching request the loop above would check nothing and the test would still pass.
    QVERIFY(seen >= 1);
}

void MediaEngineTest::reportsAnErrorForMissingMedia_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("reason");
    QUrl withSecrets = m_server.url(QStringLiteral("/missing.ts?api_key=s3cr3t-key"));
    withSecrets.setUserInfo(QStringLiteral("viewer:pa55word"));
    // mpv may deliver the line naming a failed address after the end of the file (the log
    // keeps it either way), so a 404 is only known to have failed loading.
    QTest::newRow("404") << m_server.url(QStringLiteral("/missing.ts")).toString() << "loading failed";
    QTest::newRow("404, address with secrets") << withSecrets.toString() << "loading failed";
    QTest::newRow("not media") << QStringLiteral("memory://this is not a video") << "unrecognized file format";
}

void MediaEngineTest::reportsAnErrorForMissingMedia()
{
    QFETCH(QString, location);
    QFETCH(QString, reason);
    // Made before the player and destroyed after it, so lines logged while the engine is set up or
    // taken down go to the capture as well.
    const LogCapture log;
    Player p;
    // The optional tells a callback that was not called from one called with false.
    std::optional<bool> accepted;
    p.engine.open(location, {{"User-Agent", kBrowserAgent}}, std::nullopt, [&](bool ok) { accepted = ok; });
    QTRY_COMPARE_WITH_TIMEOUT(p.errors.size(), 1, kWait);
    const QString message = p.errors.at(0).at(0).toString();
    QVERIFY2(message.contains(reason), qPrintable(message));
    // When the error is seen, the callback and the opened signal must both have reported false
    // already; neither gets a further wait.
    QCOMPARE(accepted, std::optional<bool>(false));
    QCOMPARE(Player::values<bool>(p.opened), QList<bool>{false});
    QVERIFY(p.playing.isEmpty());
    QVERIFY(p.completed.isEmpty());
    // Neither the error text nor the engine's log lines carry credentials or tokens, and a
    // failed address starts no external downloader.
    for (const QString &text : log.lines() + QStringList{message}) {
        QVERIFY2(!text.contains("s3cr3t") && !text.contains("pa55word"), qPrintable(text));
        QVERIFY2(!text.contains("ytdl", Qt::CaseInsensitive), qPrintable(text));
    }
    // An empty log would make the search for secrets above meaningless.
    QVERIFY(!log.lines().isEmpty());
}

void MediaEngineTest::startsAtTheGivenPosition_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::newRow("2 s") << qint64(2000);
    // A start between whole seconds: cut down to 6000 ms it would miss the lower bound of 6500.
    QTest::newRow("6.5 s") << qint64(6500);
}

void MediaEngineTest::startsAtTheGivenPosition()
{
    QFETCH(qint64, startMs);
    Player p;
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString(), {}, startMs);
    QTRY_COMPARE_WITH_TIMEOUT(p.opened.size(), 1, kWait);
    // Drops positions reported before the media was accepted, so the first one examined belongs to
    // playback from the start position.
    p.positions.clear();
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(p.positions.size() >= 3, kWait);
    const QList<qint64> positions = Player::values<qint64>(p.positions);
    QVERIFY2(positions.first() >= startMs, qPrintable(QString::number(positions.first())));
    // Together with the check above, a start of 6500 accepts a first report from 6500 to 7499 ms.
    QVERIFY2(positions.first() < startMs + 1000, qPrintable(QString::number(positions.first())));
}

void MediaEngineTest::seeks_data()
{
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<int>("target");
    QTest::newRow("forward") << qint64(0) << 7;
    // The start is in milliseconds and the target in seconds. From 6000 ms back to 1 s, an engine
    // that stayed where it was would be far outside the tolerance.
    QTest::newRow("back") << qint64(6000) << 1;
}

void MediaEngineTest::seeks()
{
    QFETCH(qint64, startMs);
    QFETCH(int, target);
    Player p;
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString(), {}, startMs);
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);

    std::optional<bool> done;
    p.engine.seekTo(target, [&](bool ok) { done = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), kWait);
    QVERIFY(*done);
    QCOMPARE(p.seeks.size(), 1);
    // By completion the engine reports the new position.
    QVERIFY2(qAbs(p.engine.position() - target * 1000) < 1000, qPrintable(QString::number(p.engine.position())));
    QVERIFY(p.engine.playing());
}

void MediaEngineTest::listsAudioAndSubtitleTracks()
{
    Player p;
    QSignalSpy tracks(&p.engine, &MediaEngine::tracksChanged);
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString());
    // Three entries for one real track: the choices "auto" and "no" come first.
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.audioTracks().size() == 3, kWait);

    const QList<MediaTrack> audio = p.engine.audioTracks();
    QCOMPARE(audio.at(0).id, QStringLiteral("auto"));
    QCOMPARE(audio.at(1).id, QStringLiteral("no"));
    QCOMPARE(audio.at(2).id, QStringLiteral("1"));
    QCOMPARE(audio.at(2).language, QStringLiteral("eng"));
    // With no choice made, the current track is the real one that was picked, "1", and not "auto".
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.currentAudioTrack().id, QStringLiteral("1"), kWait);
    QCOMPARE(p.engine.subtitleTracks(), (QList<MediaTrack>{MediaTrack::autoTrack(), MediaTrack::noTrack()}));

    p.engine.setAudioTrack(QStringLiteral("no"));
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.currentAudioTrack().id, QStringLiteral("no"), kWait);
    QVERIFY(tracks.size() >= 2);
}

void MediaEngineTest::addsSubtitlesFromTextAndFile()
{
    Player p;
    std::optional<bool> textAdded;
    std::optional<bool> fileAdded;
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString());
    // Given before the media is accepted: added right after.
    p.engine.setSubtitleText(QString::fromUtf8(MediaClips::subRipText(QStringLiteral("from text, with 中文"))),
                             QStringLiteral("Text cues"), QStringLiteral("custom"),
                             [&](bool ok) { textAdded = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(textAdded.has_value(), kWait);
    QVERIFY(*textAdded);
    p.engine.setSubtitleFile(MediaClips::subRipFile(), QStringLiteral("File cues"), QString(),
                             [&](bool ok) { fileAdded = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(fileAdded.has_value(), kWait);
    QVERIFY(*fileAdded);

    // The two empty titles are those of the "auto" and "no" entries; added tracks follow in the
    // order they were added.
    QTRY_COMPARE_WITH_TIMEOUT(trackTitles(p.engine.subtitleTracks()),
                              (QStringList{QString(), QString(), "Text cues", "File cues"}), kWait);
    const QList<MediaTrack> subtitles = p.engine.subtitleTracks();
    QCOMPARE(subtitles.at(2).language, QStringLiteral("custom"));
    QVERIFY(subtitles.at(2).id != subtitles.at(3).id);
    // The latest one added is shown.
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.currentSubtitleTrack().title, QStringLiteral("File cues"), kWait);

    p.engine.setSubtitleTrack(subtitles.at(2).id);
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.currentSubtitleTrack().title, QStringLiteral("Text cues"), kWait);
    p.engine.setSubtitleTrack(QStringLiteral("no"));
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.currentSubtitleTrack().id, QStringLiteral("no"), kWait);
}

void MediaEngineTest::aLaterOpenReplacesAnEarlierOne()
{
    Player p;
    std::optional<bool> first;
    std::optional<bool> second;
    p.engine.open(m_server.url(QStringLiteral("/short.ts")).toString(), {}, std::nullopt,
                  [&](bool ok) { first = ok; });
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString(), {}, std::nullopt,
                  [&](bool ok) { second = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(second.has_value(), kWait);
    // The replaced open is not dropped silently: its callback gets false. The opened signal,
    // however, is sent just for the second one, and no error is reported.
    QCOMPARE(first, std::optional<bool>(false));
    QCOMPARE(second, std::optional<bool>(true));
    QCOMPARE(Player::values<bool>(p.opened), QList<bool>{true});
    // The reports are the second media's.
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    // The clips last 2 s and 10 s, so the duration tells which of them is loaded.
    QVERIFY2(qAbs(p.engine.duration() - 10000) <= 100, qPrintable(QString::number(p.engine.duration())));
    QVERIFY(p.errors.isEmpty());
}

void MediaEngineTest::pausesResumesAndChangesRate()
{
    Player p;
    QSignalSpy rates(&p.engine, &MediaEngine::rateChanged);
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    p.engine.pause();
    QTRY_VERIFY_WITH_TIMEOUT(!p.engine.playing(), kWait);
    p.engine.setRate(1.5);
    QTRY_COMPARE_WITH_TIMEOUT(p.engine.rate(), 1.5, kWait);
    p.engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    // The rate was changed while paused; had that resumed playback, the list would show it or the
    // pause would be missing.
    QCOMPARE(Player::values<bool>(p.playing), (QList<bool>{true, false, true}));
    QCOMPARE(Player::values<double>(rates), QList<double>{1.5});
    QVERIFY(p.completed.isEmpty());
}

void MediaEngineTest::stopEndsPlaybackWithoutCompletion()
{
    Player p;
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    p.engine.stop();
    // No wait here: stop() itself must have changed the state before it returns.
    QVERIFY(!p.engine.playing());
    QCOMPARE(Player::values<bool>(p.playing), (QList<bool>{true, false}));

    // A new open after the stop plays again, and a short one completes.
    p.engine.open(m_server.url(QStringLiteral("/short.ts")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.completed(), kWait);
    // Asks for strict alternation across both media without fixing how many changes there are.
    QVERIFY(!Player::hasRepeats(Player::values<bool>(p.playing)));
    QCOMPARE(Player::values<bool>(p.completed), QList<bool>{true});
    QVERIFY(p.errors.isEmpty());
}

void MediaEngineTest::releaseSilencesTheEngine()
{
    Player p;
    p.engine.open(m_server.url(QStringLiteral("/long.ts")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(p.engine.playing(), kWait);
    bool called = false;
    // Leaves a seek under way, whose callback release() must drop rather than call.
    p.engine.seekTo(5, [&](bool) { called = true; });
    p.engine.release();
    QVERIFY(!p.engine.playing());
    QVERIFY(!p.engine.core());
    const qsizetype positions = p.positions.size();

    std::optional<bool> reopened;
    p.engine.open(m_server.url(QStringLiteral("/short.ts")).toString(), {}, std::nullopt,
                  [&](bool ok) { reopened = ok; });
    QTRY_VERIFY(reopened.has_value());
    // Release is final: a later open is refused through its callback and makes no new core.
    QCOMPARE(*reopened, false);
    QVERIFY(!p.engine.core());

    // While another player starts, anything the released one still had queued would arrive.
    Player other;
    other.engine.open(m_server.url(QStringLiteral("/short.ts")).toString());
    QTRY_VERIFY_WITH_TIMEOUT(other.positions.size() >= 5, kWait);
    QVERIFY(!called);
    QCOMPARE(p.positions.size(), positions);
    QVERIFY(p.errors.isEmpty());
}

// The guiless main creates a QCoreApplication, which needs no display; the headless engine draws
// nothing.
QTEST_GUILESS_MAIN(MediaEngineTest)
#include "MediaEngineTest.moc"
