// A remote alone adds a channel list: the name (in Chinese, by pinyin) and the address are
// typed on the on-screen keyboard with the arrows, Return and the digit keys; no letter key
// is pressed. The
// program is the real binary; every key is an X11 key event sent with xdotool.
#include "DesktopSession.h"
#include "MediaClips.h"
#include "TestHttpServer.h"

#include "atv/ChannelListStore.h"
#include "platform/keyboard/KeyboardLayout.h"
#include "platform/store/PreferenceStore.h"
#include "tool/Preferences.h"

#include <QQueue>

namespace {

constexpr int kWait = DesktopSession::kWait;

bool near(QRgb pixel, int r, int g, int b, int tolerance = 60)
{
    return std::abs(qRed(pixel) - r) < tolerance && std::abs(qGreen(pixel) - g) < tolerance &&
           std::abs(qBlue(pixel) - b) < tolerance;
}

// The arrows a user presses on the letters page, found by walking the keys as the arrows
// move over them: from the key at `from` to the one that types `text`.
struct KeyAt
{
    int row = 1;
    int index = 0; // the keyboard opens on "q"
    bool operator==(const KeyAt &) const = default;
};

QStringList arrowsTo(KeyAt from, const QString &text, KeyAt *to)
{
    const auto rows = KeyboardLayout::rows(KeyboardLayout::Page::Letters, false);
    const auto step = [&](KeyAt at, const QString &arrow) {
        if (arrow == "Left" || arrow == "Right") {
            at.index = qBound(0, at.index + (arrow == "Right" ? 1 : -1), int(rows.at(at.row).size()) - 1);
            return at;
        }
        const int row = qBound(0, at.row + (arrow == "Down" ? 1 : -1), int(rows.size()) - 1);
        if (row != at.row) {
            const KeyboardKey &key = rows.at(at.row).at(at.index);
            at = {row, KeyboardLayout::keyBelow(rows.at(row), key.column, key.span)};
        }
        return at;
    };
    QHash<int, QStringList> paths{{from.row * 100 + from.index, {}}};
    QQueue<KeyAt> queue{{from}};
    while (!queue.isEmpty()) {
        const KeyAt at = queue.dequeue();
        const QStringList path = paths.value(at.row * 100 + at.index);
        const KeyboardKey &key = rows.at(at.row).at(at.index);
        if (key.text == text || (text == " " && key.kind == KeyboardKey::Space) ||
            (text == "<pinyin>" && key.kind == KeyboardKey::Pinyin)) {
            *to = at;
            return path;
        }
        for (const QString arrow : {"Up", "Down", "Left", "Right"}) {
            const KeyAt next = step(at, arrow);
            if (!paths.contains(next.row * 100 + next.index)) {
                paths.insert(next.row * 100 + next.index, path + QStringList{arrow});
                queue.enqueue(next);
            }
        }
    }
    return {QStringLiteral("no key for ") + text};
}

} // namespace

class OnScreenKeyboardJourneyTest : public QObject
{
    Q_OBJECT
    TestHttpServer m_server;
    DesktopSession m_desktop;

    int requestsFor(const QString &path) const { return m_server.requestCount(path); }
    void key(const QString &name) { m_desktop.key(name); }
    // The keyboard's panel along the bottom of the window, in its own colour.
    bool showsTheKeyboard() const
    {
        const QImage shot = m_desktop.grab();
        const QRgb edge = shot.pixel(shot.width() * 36 / 640, shot.height() - shot.height() * 22 / 360);
        return near(edge, 0x02, 0x25, 0x44, 12);
    }
    // The top half of the picture is red and the bottom half blue.
    bool showsThePicture() const
    {
        const QImage shot = m_desktop.grab();
        const int x = shot.width() / 2;
        return near(shot.pixel(x, shot.height() * 30 / 100), 255, 0, 0) &&
               near(shot.pixel(x, shot.height() * 78 / 100), 0, 0, 255);
    }
    // Types `pieces` on the open keyboard: "http://" by its key, digits by the remote's digit
    // keys, everything else by arrows and Return; then Done.
    void typeOnKeyboard(const QStringList &pieces)
    {
        KeyAt at;
        for (const QString &piece : pieces) {
            if (piece.size() == 1 && piece.at(0).isDigit()) {
                key(piece);
                continue;
            }
            KeyAt to;
            const QStringList arrows = arrowsTo(at, piece, &to);
            QVERIFY2(!arrows.value(0).startsWith("no key"), qPrintable(arrows.value(0)));
            for (const QString &arrow : arrows)
                key(arrow);
            key("Return");
            at = to;
        }
        // Done: at the right end of the last row.
        for (int i = 0; i < 6; ++i)
            key("Down");
        for (int i = 0; i < 10; ++i)
            key("Right");
        key("Return");
    }
    // The names of the channel lists the program stored.
    QStringList storedListNames() const
    {
        Preferences prefs(PreferenceStore::open(m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"));
        QStringList names;
        for (const MyChannelList &list : ChannelListStore::loadSources(prefs))
            names << list.name;
        return names;
    }
    static QStringList piecesOf(const QString &text)
    {
        QStringList pieces;
        QString rest = text;
        if (rest.startsWith("http://")) {
            pieces << QStringLiteral("http://");
            rest = rest.mid(7);
        }
        for (const QChar c : rest)
            pieces << QString(c);
        return pieces;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        const QString clip = MediaClips::redOverBlue(30);
        QVERIFY(!clip.isEmpty());
        TestHttpServer::Answer stream;
        stream.filePath = clip;
        m_server.setAnswer("/c1.ts", stream);
        TestHttpServer::Answer list;
        list.body = "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Channel 1\n" + m_server.url("/c1.ts").toString().toUtf8() + "\n";
        m_server.setAnswer("/list.m3u", list);
        QVERIFY2(m_desktop.start(QStringLiteral(TANDREL_BINARY)), "openbox and xdotool are installed by scripts/install-deps.sh");
    }

    void addAListByRemote()
    {
        key("Return"); // the TV cell has the first focus
        key("Return"); // "Add PlayList": the name field has the focus
        QVERIFY(!showsTheKeyboard());
        int mark = int(m_desktop.log().size());
        key("Return");
        QVERIFY(m_desktop.waitForLog("push OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(showsTheKeyboard(), kWait);
        // Pinyin on, "yangshi", Space for the first candidate: 央视.
        typeOnKeyboard(QStringList{"<pinyin>"} + piecesOf("yangshi") + QStringList{" "});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_desktop.waitForLog("pop OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(!showsTheKeyboard(), kWait);

        // Done in the name went on to the address; OK there opens the keyboard again.
        mark = int(m_desktop.log().size());
        key("Return");
        QVERIFY(m_desktop.waitForLog("push OnScreenKeyboard", mark));
        QTRY_VERIFY_WITH_TIMEOUT(showsTheKeyboard(), kWait);
        typeOnKeyboard(piecesOf(m_server.url("/list.m3u").toString()));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m_desktop.waitForLog("pop OnScreenKeyboard", mark));

        // Done in the address adds the list; Return on its new row plays it.
        QTest::qWait(500);
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/list.m3u") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor("/c1.ts") >= 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(showsThePicture(), kWait);
        QVERIFY(m_desktop.running());
        QTRY_COMPARE_WITH_TIMEOUT(storedListNames(), QStringList{QStringLiteral("央视")}, kWait);
    }
};

QTEST_MAIN(OnScreenKeyboardJourneyTest)
#include "OnScreenKeyboardJourneyTest.moc"
