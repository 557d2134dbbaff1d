// An evening with the films on the disk, keys only: add the folder as the Movies source,
// browse it, play a film, use the overlay, its seek and its subtitle menu, let the next film
// follow, and go home again. The program is the real binary; every key is an X11 key event
// sent with xdotool; what happened inside is read from its navigation and engine log.
#include "DesktopSession.h"
#include "MediaClips.h"

namespace {

constexpr int kWait = DesktopSession::kWait;

// Mean difference per channel between two pictures' regions, 0..255.
double difference(const QImage &a, const QImage &b, const QRect &region)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    qint64 sum = 0;
    int n = 0;
    for (int y = region.top(); y < region.bottom(); y += 4) {
        for (int x = region.left(); x < region.right(); x += 4) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++n;
        }
    }
    return n ? double(sum) / (3.0 * n) : 255;
}

bool isFocusColour(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0x21) < 30 && std::abs(qGreen(pixel) - 0x96) < 30 && std::abs(qBlue(pixel) - 0xF3) < 30;
}

// Pixels in the focus colour, which the test pattern never shows.
int focusPixels(const QImage &image, const QRect &region)
{
    int n = 0;
    for (int y = region.top(); y < region.bottom(); y += 2) {
        for (int x = region.left(); x < region.right(); x += 2)
            n += isFocusColour(image.pixel(x, y));
    }
    return n;
}

QString film(const QString &name, int seconds)
{
    return MediaClips::make(name, QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(seconds),
                                              "-f", "lavfi", "-i", QStringLiteral("sine=duration=%1").arg(seconds)}
                                      + MediaClips::videoCodec(25) + QStringList{"-c:a", "aac", "-f", "mp4"});
}

} // namespace

class FilesJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;
    QString m_films;

    void key(const QString &name) { m_desktop.key(name); }
    bool waitForLog(const QString &text, int from = 0) { return m_desktop.waitForLog(text, from); }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        m_films = m_desktop.home() + QStringLiteral("/Videos/Films");
        QVERIFY(QDir().mkpath(m_films));
        const QString one = film(QStringLiteral("film-one-8s.mp4"), 8);
        const QString two = film(QStringLiteral("film-two-4s.mp4"), 4);
        QVERIFY(!one.isEmpty() && !two.isEmpty());
        QVERIFY(QFile::copy(one, m_films + QStringLiteral("/Film One.mp4")));
        QVERIFY(QFile::copy(two, m_films + QStringLiteral("/Film Two.mp4")));
        QFile subtitle(m_films + QStringLiteral("/Film One.srt"));
        QVERIFY(subtitle.open(QIODevice::WriteOnly));
        subtitle.write("1\n00:00:00,000 --> 00:00:08,000\nHello from the subtitle\n");
        subtitle.close();
        // The focus is checked at the windowed layout's places.
        QVERIFY2(m_desktop.startInAWindow(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void cleanupTestCase() { m_desktop.stop(); }

    void journey()
    {

        // Home → Movies: no source yet, so its settings; the add dialog's last entry is a local folder.
        m_desktop.openAddMedia(3); // past "Webdav", "Emby" and "Jellyfin" to "Local Folder"
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForLog("pop ChoiceDialog"));
        QVERIFY(waitForLog("push FolderChooser"));
        QTest::qWait(800);
        key("Return"); // the first place, Home, where "Videos" is the only folder
        QTest::qWait(500);
        key("Down");
        key("Return");
        QTest::qWait(500);
        key("Down"); // Films
        key("Return");
        QTest::qWait(500);
        key("Return"); // the row choosing the folder shown
        QVERIFY(waitForLog("pop FolderChooser"));

        // The new card: a held Return and the Menu key open its menu; Return chooses it.
        QTest::qWait(800);
        key("Down");
        m_desktop.hold("Return", 1000);
        QVERIFY(waitForLog("push RenameDeleteDialog"));
        key("Escape");
        int mark = int(m_desktop.log().size());
        key("Menu");
        QVERIFY(waitForLog("push RenameDeleteDialog", mark));
        key("Escape");
        QTest::qWait(300);
        key("Return");
        QVERIFY2(waitForLog("replace MoviesSettingPage with LocalFilesPage"), qPrintable(m_desktop.log()));

        // The browser lists the films in name order; Return plays the first.
        QTest::qWait(800);
        key("Return");
        QVERIFY(waitForLog(QStringLiteral("open \"%1/Film One.mp4\"").arg(m_films)));
        QVERIFY(waitForLog("loaded"));
        QTest::qWait(1000);
        const QImage playing = m_desktop.grab();
        const QSize size = playing.size();
        const QRect bottomBar(0, size.height() * 88 / 100, size.width(), size.height() * 10 / 100);

        // Return shows the overlay (its bottom bar darkens the foot of the window) with the
        // focus on play/pause; the subtitle menu opens and closes; Up reaches the slider,
        // where Right seeks.
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(difference(m_desktop.grab(), playing, bottomBar) > 8, kWait);
        for (int i = 0; i < 5; ++i) // forward 15 s, Episodes, Resolution, Speed, Subtitles
            key("Right");
        // The open list's focused row is drawn in the focus colour above the bottom bar (the
        // moving rainbow of the test pattern holds a few such pixels of its own).
        const QRect aboveBar(0, size.height() * 45 / 100, size.width(), size.height() * 40 / 100);
        const int before = focusPixels(m_desktop.grab(), aboveBar);
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(focusPixels(m_desktop.grab(), aboveBar) > before + 400, kWait);
        key("Escape"); // the menu
        QTRY_VERIFY_WITH_TIMEOUT(focusPixels(m_desktop.grab(), aboveBar) < before + 200, kWait);
        key("Up");
        key("Right");
        key("Escape"); // the overlay

        // The seek brought the end near; the next film follows by itself.
        QVERIFY2(waitForLog(QStringLiteral("open \"%1/Film Two.mp4\"").arg(m_films)), qPrintable(m_desktop.log()));
        QVERIFY(m_desktop.running());

        // Back leaves the player, then the browser: the home screen as it was.
        mark = int(m_desktop.log().size());
        key("Escape");
        QVERIFY(waitForLog("pop FileVideoPlayer", mark));
        key("Escape");
        QVERIFY(waitForLog("pop LocalFilesPage", mark));
        // The Movies cell, where the journey began, has the focus again.
        const auto moviesFocused = [this] {
            const QImage shot = m_desktop.grab();
            return isFocusColour(shot.pixel(shot.width() * 580 / 1280, shot.height() * 290 / 720));
        };
        QTRY_VERIFY_WITH_TIMEOUT(moviesFocused(), kWait);
        QVERIFY(m_desktop.running());
    }
};

QTEST_MAIN(FilesJourneyTest)
#include "FilesJourneyTest.moc"
