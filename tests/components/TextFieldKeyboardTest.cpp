// The text fields of the real program with the on-screen keyboard: OK opens it over the
// field's screen, Back brings the text and the focus back to the field, Done submits as
// Enter does, and a physical keyboard still types straight into the field.
#include "AppHarness.h"

#include "common/Navigator.h"
#include "common/ScreenRegistry.h"
#include "main/MyApp.h"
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
    // Opens a screen the way the program does and waits for its first focus.
    bool open(const QString &screen, const QString &firstFocus)
    {
        m_app->view()->findChild<MyApp *>()->context().open(Route{screen, {}});
        return QTest::qWaitFor([&] { return focusName() == firstFocus; }, 10000);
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
        return QTest::qWaitFor([&] { return keyboard() && keyboard()->view() && focusName() == "key_71"; }, 5000);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        QVERIFY(m_app->start());
    }
    void cleanup() { m_app.reset(); }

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
        QVERIFY(open("WebdavAddPage", "nameField"));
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
        QVERIFY(open("WebdavAddPage", "nameField"));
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
        QVERIFY(open("WebdavAddPage", "nameField"));
        QVERIFY(okOpensTheKeyboard());
        QCOMPARE(keyboard()->title(), QString("Name"));
        QCOMPARE(keyboard()->text(), QString("MyWebDav"));
        typePhysically("Mine");
        QSignalSpy toasts(&Toast::instance(), &Toast::toastShown);
        m_app->key(Qt::Key_Return);
        QTRY_COMPARE(focusName(), QString("nameField"));
        QCOMPARE(fieldText("nameField"), QString("MyWebDavMine"));
        QCOMPARE(toasts.size(), 1); // submitted: the form saves, and refuses without an address
    }

    // Typed on a physical keyboard, the text is in the field and Enter goes on as before,
    // without the on-screen keyboard.
    void physicalTypingThenEnter()
    {
        QVERIFY(open("WebdavAddPage", "nameField"));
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
