// A remote alone adds a WebDAV server: from a fresh start, the address, the user name and the
// password are typed on the on-screen keyboard by the arrows, Return and the digit keys (the
// password masked until its show key is pressed); Done saves, and the server's folders list.
// No letter key is pressed. The real binary against a real rclone server; every key an X11
// key event sent with xdotool.
#include "KeyboardWalk.h"
#include "WebdavJourney.h"

#include "models/NetworkFolder.h"
#include "platform/store/PreferenceStore.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

class RemoteWebdavJourneyTest : public WebdavJourney
{
    Q_OBJECT

    // The start of the keyboard's line of text, above its keys (in design units of the
    // 640 × 360 frame, the window filling the screen).
    QImage textLine() const
    {
        const QImage shot = m_desktop.grab();
        return shot.copy(shot.width() * 45 / 640, shot.height() * 157 / 360, shot.width() * 200 / 640,
                         shot.height() * 18 / 360);
    }
    // OK on the focused field opens the keyboard; `pieces` typed on it from its first key,
    // the focus left on `*at`.
    void typeIntoTheField(const QStringList &pieces, bool masked, KeyboardWalk::KeyAt *at)
    {
        const int from = mark();
        key("Return");
        QVERIFY2(waitForLog("push OnScreenKeyboard", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(500);
        KeyboardWalk::type(m_desktop, pieces, masked, at);
    }
    // Back: the keyboard closes, keeping the text in the field.
    void closeTheKeyboard()
    {
        const int from = mark();
        key("Escape");
        QVERIFY(waitForLog("pop OnScreenKeyboard", from));
        QTest::qWait(300);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        QVERIFY(QDir().mkpath(m_served.filePath("Library/Films")));
        startServerAndProgram();
    }

    void addAServerByRemote()
    {
        // Home → Movies → Add Media → "Webdav": the empty server list opens the form, and the
        // form opens with the keyboard over its name ("MyWebDav", kept: Back).
        int from = mark();
        m_desktop.openAddMedia(0, from);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(waitForLog("push WebdavAddPage", from));
        QVERIFY2(waitForLog("push OnScreenKeyboard", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(500);
        closeTheKeyboard();

        // The address without its scheme (the form's "http" goes before it).
        key("Down");
        KeyboardWalk::KeyAt at;
        typeIntoTheField(KeyboardWalk::piecesOf(m_server->address().mid(QStringLiteral("http://").size())), false, &at);
        if (QTest::currentTestFailed())
            return;
        closeTheKeyboard();

        // Past the scheme to the user name.
        key("Down");
        key("Down");
        at = {};
        typeIntoTheField(KeyboardWalk::piecesOf(kUser), false, &at);
        if (QTest::currentTestFailed())
            return;
        closeTheKeyboard();

        // The password shows as bullets; its show key shows the letters, pressed again hides
        // them; Done saves the form.
        key("Down");
        at = {};
        typeIntoTheField(KeyboardWalk::piecesOf(kPassword), true, &at);
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(300);
        const QImage masked = textLine();
        KeyboardWalk::type(m_desktop, {QStringLiteral("<reveal>")}, true, &at);
        QTest::qWait(300);
        QVERIFY2(textLine() != masked, "the show key left the text line as it was");
        key("Return"); // the same key hides it again
        QTest::qWait(300);
        QCOMPARE(textLine(), masked);

        from = mark();
        KeyboardWalk::pressDone(m_desktop);
        QVERIFY2(waitForLog("pop OnScreenKeyboard", from), qPrintable(m_desktop.log().mid(from)));
        QVERIFY2(waitForLog("pop WebdavAddPage", from), qPrintable(m_desktop.log().mid(from)));

        // The new server opens on its folders: ". . ." then "Library"; Down to it and Return
        // walk in, so it was listed.
        QVERIFY2(waitForLog("push WebdavSelectFolderPage", from), qPrintable(m_desktop.log().mid(from)));
        QTest::qWait(800);
        from = mark();
        key("Down");
        key("Return");
        QVERIFY2(waitForLog("push WebdavSelectFolderPage", from), qPrintable(m_desktop.log().mid(from)));

        // Stored as typed; the password never reaches the log.
        Preferences prefs(PreferenceStore::open(m_desktop.home() + "/.local/share/tandrel/preferences.sqlite"));
        const auto servers = NetworkFolder::readList(prefs, PrefKeys::cachedNetworkFoldersWebdav);
        QVERIFY(servers && servers->size() == 1);
        QCOMPARE(servers->at(0).name, std::optional<QString>("MyWebDav"));
        QCOMPARE(servers->at(0).userName, std::optional(kUser));
        QCOMPARE(servers->at(0).password, std::optional(kPassword));
        QVERIFY(!m_desktop.logged(kPassword));
        QVERIFY(m_desktop.running());
    }
};

QTEST_MAIN(RemoteWebdavJourneyTest)
#include "RemoteWebdavJourneyTest.moc"
