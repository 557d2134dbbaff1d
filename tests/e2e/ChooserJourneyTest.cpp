// The folder and file choosers from the sofa, keys only: a Movies folder, a Music folder and
// a Live TV list from a file, each chosen by walking into a folder, up one level and into
// another; each chooser also left once with Back, the focus going back to the control that
// opened it. The real binary; every key an X11 key event (no Tab, Space, Alt or pointer).
#include "DesktopSession.h"
#include "MediaClips.h"

namespace {

constexpr int kWait = DesktopSession::kWait;

bool isFocusColour(QRgb pixel)
{
    return std::abs(qRed(pixel) - 0x21) < 30 && std::abs(qGreen(pixel) - 0x96) < 30 && std::abs(qBlue(pixel) - 0xF3) < 30;
}

// Where the focused control is drawn: the box around the pixels in the focus colour.
struct FocusMark
{
    QRect box;
    int pixels = 0;
};

FocusMark focusMark(const QImage &shot)
{
    FocusMark mark;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (isFocusColour(shot.pixel(x, y))) {
                mark.box |= QRect(x, y, 2, 2);
                ++mark.pixels;
            }
        }
    }
    return mark;
}

// The same control has the focus in both shots: the focus colour fills the same box.
bool sameFocus(const FocusMark &before, const FocusMark &after)
{
    return before.pixels > 50 && after.box.isValid() && (after.box & before.box).width() * 10 >= before.box.width() * 9 &&
           (after.box & before.box).height() * 10 >= before.box.height() * 9 && after.pixels * 10 >= before.pixels * 8 &&
           after.pixels * 10 <= before.pixels * 12;
}

} // namespace

class ChooserJourneyTest : public QObject
{
    Q_OBJECT
    DesktopSession m_desktop;

    void key(const QString &name) { m_desktop.key(name); }
    void keys(const QString &name, int times)
    {
        for (int i = 0; i < times; ++i)
            key(name);
    }
    bool waitForLog(const QString &text, int from) { return m_desktop.waitForLog(text, from); }
    int mark() const { return int(m_desktop.log().size()); }
    QString home() const { return m_desktop.home(); }
    // A folder is read on a worker; its rows come a moment after the key.
    static void settle() { QTest::qWait(600); }

    // Back from the chooser's places, right after it opened: the chooser goes and the focus
    // is where it was when the opener's control was pressed.
    void cancelChooser(const QString &chooser, const FocusMark &opener)
    {
        const int from = mark();
        key("Return");
        QVERIFY2(waitForLog("push " + chooser, from), qPrintable(m_desktop.log()));
        settle();
        QVERIFY(!sameFocus(opener, focusMark(m_desktop.grab())));
        key("Escape");
        QVERIFY(waitForLog("pop " + chooser, from));
        QTRY_VERIFY_WITH_TIMEOUT(sameFocus(opener, focusMark(m_desktop.grab())), kWait);
    }
    // From the chooser's places into Home, then `into`, `out` and up again, and `chosen`.
    void chooseFromHome(int into, int then, int chosen)
    {
        key("Return"); // the first place: Home
        settle();
        keys("Down", into);
        key("Return");
        settle();
        keys("Down", then);
        key("Return");
        settle();
        key("Escape"); // up one level, the focus on the folder just left
        settle();
        keys(chosen < 0 ? "Up" : "Down", std::abs(chosen));
        key("Return");
        settle();
    }

    // From the add dialog's Local Folder entry: the chooser by keys from Home (`homeRow`,
    // into its second folder, up, one row up, in), Choose This Folder, then the new card's
    // browser plays `file` (below HOME) in `player` and Back leads to the settings again.
    void chooseFolderAndPlay(int homeRow, const QString &settings, const QString &file, const QString &player)
    {
        const int from = mark();
        key("Return");
        QVERIFY(waitForLog("push FolderChooser", from));
        settle();
        chooseFromHome(homeRow, 2, -1);
        key("Return"); // Choose This Folder
        QVERIFY2(waitForLog("pop FolderChooser", from), qPrintable(m_desktop.log()));
        settle();
        key("Return");
        QVERIFY2(waitForLog("replace " + settings + " with LocalFilesPage", from), qPrintable(m_desktop.log()));
        settle();
        key("Return");
        QVERIFY2(waitForLog(QStringLiteral("open \"%1/%2\"").arg(home(), file), from), qPrintable(m_desktop.log()));
        key("Escape");
        QVERIFY(waitForLog("pop " + player, from));
        settle();
        key("Escape");
        QVERIFY(waitForLog("pop LocalFilesPage", from));
        settle();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        const QString film = MediaClips::testPattern(4);
        const QString song = MediaClips::make(
            QStringLiteral("song-4s.wav"), {"-f", "lavfi", "-i", "sine=duration=4", "-c:a", "pcm_s16le", "-f", "wav"});
        QVERIFY(!film.isEmpty() && !song.isEmpty());
        // Home: Documents, Lists, Music, Videos (and hidden folders the chooser leaves out),
        // below the row choosing Home itself.
        for (const QString &folder : {"Documents", "Videos/Films", "Videos/Shows", "Music/Albums", "Music/Singles",
                                      "Lists/Old"})
            QVERIFY(QDir(home()).mkpath(folder));
        QVERIFY(QFile::copy(film, home() + "/Videos/Films/Film.ts"));
        QVERIFY(QFile::copy(song, home() + "/Music/Albums/Song.wav"));
        QFile list(home() + "/Lists/tv.m3u");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("#EXTM3U\n#EXTINF:-1,Alpha\nhttp://127.0.0.1:9/a\n");
        list.close();
        QVERIFY(QFile(home() + "/Lists/notes.txt.bak").open(QIODevice::WriteOnly)); // not a list
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void cleanupTestCase() { m_desktop.stop(); }

    void movieFolder()
    {
        int from = mark();
        key("Right");
        key("Return");
        QVERIFY2(waitForLog("push MoviesSettingPage", from), qPrintable(m_desktop.log()));
        settle();
        const FocusMark addMedia = focusMark(m_desktop.grab());
        QVERIFY(addMedia.pixels > 50);

        // Add Media → Local Folder, three times down past Webdav, Emby and Jellyfin.
        const auto openAddDialog = [this] {
            key("Return");
            settle();
            keys("Down", 3);
        };
        openAddDialog();
        cancelChooser(QStringLiteral("FolderChooser"), addMedia);

        // Home → Videos → Shows, up to Videos (the focus on Shows), Up to Films, into it,
        // and its row choosing it.
        openAddDialog();
        // The new card opens the browser, which lists Films: its one film plays.
        chooseFolderAndPlay(4, "MoviesSettingPage", "Videos/Films/Film.ts", "FileVideoPlayer");
    }

    void musicFolder()
    {
        int from = mark();
        key("Right"); // from Movies to Music
        key("Return");
        QVERIFY2(waitForLog("push MusicSettingPage", from), qPrintable(m_desktop.log()));
        settle();
        const FocusMark addMedia = focusMark(m_desktop.grab());
        const auto openAddDialog = [this] {
            key("Return");
            settle();
            key("Down"); // past Webdav
        };
        openAddDialog();
        cancelChooser(QStringLiteral("FolderChooser"), addMedia);

        // Home → Music → Singles, up to Music, Up to Albums, into it, and choose it.
        openAddDialog();
        chooseFolderAndPlay(3, "MusicSettingPage", "Music/Albums/Song.wav", "AudioPlayer");
    }

    void liveTvListFromAFile()
    {
        int from = mark();
        keys("Left", 2); // from Music to Live TV
        key("Return");
        QVERIFY2(waitForLog("push TvSettingPage", from), qPrintable(m_desktop.log()));
        settle();
        key("Return");
        QVERIFY(waitForLog("push ChannelListAddPage", from));
        settle();
        m_desktop.type(QStringLiteral("Mine")); // into the keyboard over the name
        key("Escape");                           // which keeps it
        keys("Down", 3); // the address, Done, Add From File
        settle();
        const FocusMark fromFile = focusMark(m_desktop.grab());
        cancelChooser(QStringLiteral("FileChooser"), fromFile);

        // Home → Lists → Old, up to Lists (the focus on Old), Down to tv.m3u, the only list
        // file beside it; Select chooses it and the list is imported.
        from = mark();
        key("Return");
        QVERIFY(waitForLog("push FileChooser", from));
        settle();
        chooseFromHome(1, 0, 1);
        QVERIFY2(waitForLog("pop FileChooser", from), qPrintable(m_desktop.log()));
        QVERIFY2(waitForLog("pop ChannelListAddPage", from), qPrintable(m_desktop.log()));
        QVERIFY(QTest::qWaitFor([this] { return QFileInfo(home() + "/Documents/m3ufiles").isDir(); }, kWait));
        QVERIFY(m_desktop.running());
    }
};

QTEST_MAIN(ChooserJourneyTest)
#include "ChooserJourneyTest.moc"
