// The text fields of the real program with the on-screen keyboard: it opens by itself when a
// screen opens with the focus in a field, and on OK in one; Back brings the text and the focus
// back to the field, Done submits as Enter does, and a physical keyboard still types into
// the field, through the keyboard while it is shown.
#include "AppHarness.h"

#include "atv/ChannelListAddPage.h"
#include "common/Navigator.h"
#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "main/MyApp.h"
#include "models/NetworkFolder.h"
#include "platform/keyboard/OnScreenKeyboard.h"
#include "tool/Toast.h"

#include <QtTest>

class TextFieldKeyboardTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppHarness> m_app;

    Navigator *nav() const { return m_app->navigator(); }
    QString focusName() const { return m_app->focusItem() ? m_app->focusItem()->objectName() : QString(); }
    QString fieldText(const QString &name) const { return m_app->find(name)->property("text").toString(); }
    OnScreenKeyboard *keyboard() const { return nav()->topAs<OnScreenKeyboard>(); }
    MyApp *frame() const { return m_app->view()->findChild<MyApp *>(); }
    // Opens a screen the way the program does and waits for its first focus.
    bool open(const QString &screen, const QString &firstFocus, const QVariant &args = {})
    {
        frame()->context().open(Route{screen, args});
        return QTest::qWaitFor([&] { return focusName() == firstFocus; }, 10000);
    }
    // The keyboard is up, on "q".
    bool keyboardShown() const
    {
        return QTest::qWaitFor([&] { return keyboard() && keyboard()->view() && focusName() == "key_71"; }, 5000);
    }
    // A screen whose first focus is a field: it opens with the keyboard over it.
    bool openWithTheKeyboard(const QString &screen, const QVariant &args = {})
    {
        frame()->context().open(Route{screen, args});
        return keyboardShown();
    }
    // Back closes the keyboard; the focus is back in `field`.
    bool closeTheKeyboard(const QString &field)
    {
        m_app->key(Qt::Key_Escape);
        return QTest::qWaitFor([&] { return !keyboard() && focusName() == field; }, 5000);
    }
    void typePhysically(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_app->view(), *c);
    }
    // The keyboard opens on "q"; Select types it.
    bool okOpensTheKeyboard()
    {
        m_app->key(Qt::Key_Return);
        return keyboardShown();
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

    // A screen opening with the focus in a field opens the keyboard over it, on the field's
    // text; Back from it leaves the focus in the field and opens nothing more. A screen
    // whose first focus is no field opens none.
    void opensWithTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QString>("firstFocus");
        QTest::addColumn<QString>("title"); // of the keyboard; empty: none opens
        NetworkFolder server;
        server.name = QStringLiteral("Server");
        server.networkAddress = QStringLiteral("http://127.0.0.1:9/");
        QTest::newRow("server form") << "WebdavAddPage" << QVariant() << "nameField" << "Name";
        QTest::newRow("media server form") << "MediaServerAddPage" << QVariant::fromValue(ServerKindArgs{QStringLiteral("Emby")})
                                           << "nameField" << "Name";
        QTest::newRow("rename") << "WebdavEditPage" << QVariant::fromValue(server) << "nameField" << "Name";
        QTest::newRow("list add") << "ChannelListAddPage" << QVariant() << "nameField" << "Name";
        QTest::newRow("music search") << "MusicSearchPage" << QVariant() << "musicQueryField" << QStringLiteral("请输入关键词");
        QTest::newRow("list settings: a button first")
            << "TvSettingPage" << QVariant::fromValue(OriginArgs{QStringLiteral("home")}) << "addSourceButton" << QString();
    }
    void opensWithTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QVariant, args);
        QFETCH(QString, firstFocus);
        QFETCH(QString, title);
        if (screen == "ChannelListAddPage") // pushed by the list settings, not routed
            nav()->push(new ChannelListAddPage(frame()->context()));
        else
            frame()->context().open(Route{screen, args});
        if (title.isEmpty()) {
            QTRY_COMPARE(focusName(), firstFocus);
            QTest::qWait(300);
            QVERIFY(!keyboard());
            QCOMPARE(focusName(), firstFocus);
            return;
        }
        QVERIFY(keyboardShown());
        QCOMPARE(keyboard()->title(), title);
        const QString text = keyboard()->text();
        QVERIFY(closeTheKeyboard(firstFocus));
        QCOMPARE(fieldText(firstFocus), text);
        QTest::qWait(300);
        QVERIFY(!keyboard());
        QCOMPARE(focusName(), firstFocus);
    }

    // The arrows onto a field open nothing: OK does.
    void arrowsOntoAFieldOpenNothing()
    {
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        QVERIFY(closeTheKeyboard("nameField"));
        m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QString("addressField"));
        QTest::qWait(300);
        QVERIFY(!keyboard());
        QVERIFY(okOpensTheKeyboard());
        QCOMPARE(keyboard()->title(), QString("Url"));
    }

    // A physical keyboard edits the text of the keyboard that opened with the screen as it
    // would the field's: its caret keys, Backspace and Delete, Ctrl+A, Space; Enter is Done.
    // "{Key}" is a key by name, the rest typed characters; the name field holds "MyWebDav".
    void physicalKeysEditTheText_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("a space") << "my nas" << "MyWebDavmy nas";
        QTest::newRow("Ctrl+A, then typing replaces") << "{^A}NAS" << "NAS";
        QTest::newRow("Backspace, before typing too") << "{BS}{BS}x" << "MyWebDx";
        QTest::newRow("Left and End move the caret") << "ab{Left}{Left}x{End}y" << "MyWebDavxaby";
        QTest::newRow("Home and Delete") << "{Home}{Del}z" << "zyWebDav";
        QTest::newRow("digits among letters") << "a12{Left}b" << "MyWebDava1b2";
    }
    void physicalKeysEditTheText()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        const QHash<QString, QPair<int, Qt::KeyboardModifiers>> named{
            {"^A", {Qt::Key_A, Qt::ControlModifier}}, {"BS", {Qt::Key_Backspace, {}}}, {"Left", {Qt::Key_Left, {}}},
            {"End", {Qt::Key_End, {}}}, {"Home", {Qt::Key_Home, {}}}, {"Del", {Qt::Key_Delete, {}}}};
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        for (int i = 0; i < keys.size(); ++i) {
            if (keys.at(i) == '{') {
                const int end = keys.indexOf('}', i);
                const auto key = named.value(keys.mid(i + 1, end - i - 1));
                QVERIFY(key.first);
                m_app->key(key.first, key.second);
                i = end;
            } else {
                QTest::keyClick(m_app->view(), keys.at(i).toLatin1());
            }
            QVERIFY2(keyboard(), qPrintable("closed at " + keys.left(i + 1)));
        }
        QCOMPARE(keyboard()->text(), text);
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QString("nameField"));
        QCOMPARE(fieldText("nameField"), text);
        QCOMPARE(toasts.size(), 1); // submitted: the form saves, and refuses without an address
    }

    // Back (Escape) and Done both hand the text and the focus back to the field; only Done
    // submits.
    void closing_data()
    {
        QTest::addColumn<int>("closeKey"); // after the text is typed
        QTest::addColumn<bool>("submits");
        QTest::newRow("Back keeps the text") << int(Qt::Key_Escape) << false;
        QTest::newRow("Done submits") << int(Qt::Key_Return) << true;
    }
    void closing()
    {
        QFETCH(int, closeKey);
        QFETCH(bool, submits);
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        QVERIFY(closeTheKeyboard("nameField"));
        m_app->key(Qt::Key_Down); // the address
        m_app->key(Qt::Key_Down); // the scheme
        m_app->key(Qt::Key_Down); // the user name
        QCOMPARE(focusName(), QString("userField"));
        const int depth = nav()->depth();
        QVERIFY(okOpensTheKeyboard());
        QVERIFY(!keyboard()->masked());
        m_app->key(Qt::Key_Return);                  // "q"
        m_app->key(Qt::Key_4);                       // the remote's digit
        typePhysically("ab");       // a physical keyboard, while it is open
        QCOMPARE(keyboard()->text(), QString("q4ab"));
        if (closeKey == Qt::Key_Return) {
            for (int i = 0; i < 6; ++i)
                m_app->key(Qt::Key_Down);
            for (int i = 0; i < 10; ++i)
                m_app->key(Qt::Key_Right);
            QCOMPARE(focusName(), QString("keyDone"));
        }
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(closeKey);
        QTRY_COMPARE(focusName(), QString("userField"));
        QCOMPARE(nav()->depth(), depth);
        // Done saves as Enter does: a server without an address is refused and told.
        QCOMPARE(toasts.size(), submits ? 1 : 0);
        if (submits)
            QCOMPARE(toasts.at(0).at(0).toString(), QString("Url Can Not Be Null"));
        QCOMPARE(fieldText("userField"), QString("q4ab"));
    }

    // The password's keyboard masks what is typed, and the text reaches the field.
    void thePasswordIsMasked()
    {
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        QVERIFY(closeTheKeyboard("nameField"));
        for (int i = 0; i < 4; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(focusName(), QString("passwordField"));
        QVERIFY(okOpensTheKeyboard());
        QVERIFY(keyboard()->masked());
        m_app->key(Qt::Key_7);
        m_app->key(Qt::Key_Return);
        QCOMPARE(keyboard()->shownText(), QString("••"));
        m_app->key(Qt::Key_Escape);
        QTRY_COMPARE(focusName(), QString("passwordField"));
        QCOMPARE(fieldText("passwordField"), QString("7q"));
    }

    // Text typed on a physical keyboard while the keyboard is open goes there; Enter right
    // after it is Done.
    void physicalTypingIntoTheKeyboard()
    {
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        QCOMPARE(keyboard()->title(), QString("Name"));
        QCOMPARE(keyboard()->text(), QString("MyWebDav"));
        typePhysically("Mine");
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QString("nameField"));
        QCOMPARE(fieldText("nameField"), QString("MyWebDavMine"));
        QCOMPARE(toasts.size(), 1); // submitted: the form saves, and refuses without an address
    }

    // Typed on a physical keyboard into the field itself (the keyboard that opened with the
    // screen closed), the text is in the field and Enter goes on as before.
    void physicalTypingThenEnter()
    {
        QVERIFY(openWithTheKeyboard("WebdavAddPage"));
        QVERIFY(closeTheKeyboard("nameField"));
        const int depth = nav()->depth();
        typePhysically("Mine");
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(toasts.size(), 1); // saved as before: refused without an address
        QVERIFY(!keyboard());
        QCOMPARE(nav()->depth(), depth);
        QCOMPARE(fieldText("nameField"), QString("MyWebDavMine")); // after the default name
        // The next OK, with nothing typed since, opens the keyboard on the text.
        QVERIFY(okOpensTheKeyboard());
        QCOMPARE(keyboard()->text(), QString("MyWebDavMine"));
    }
};

QTEST_MAIN(TextFieldKeyboardTest)
#include "TextFieldKeyboardTest.moc"
