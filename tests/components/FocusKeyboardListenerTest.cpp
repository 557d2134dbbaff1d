/*
 * Sends synthetic key events to a window and checks which presses the listener reports as short or
 * long and which it leaves to its parent. Time comes from a fake clock that moves only when an
 * event is sent, so the long-press limit is tested to the millisecond without waiting. Handler
 * calls are collected as strings in order, while keys that get past the listener are collected by
 * the sink above it.
 */
#include "components/FocusKeyboardListener.h"

#include <QQuickWindow>
#include <QtTest>

namespace {

// The parent sees what the listener leaves unhandled, as the default bindings would.
class KeySink : public QQuickItem
{
public:
    QList<int> pressed;
    void keyPressEvent(QKeyEvent *e) override { pressed.append(e->key()); }
};

} // namespace

class FocusKeyboardListenerTest : public QObject
{
    Q_OBJECT
    QQuickWindow *m_window = nullptr;
    KeySink *m_sink = nullptr;
    FocusKeyboardListener *m_listener = nullptr;
    // The time in milliseconds that the listener's clock returns; each send sets it.
    qint64 m_now = 0;
    QList<QString> m_calls;

    void send(QEvent::Type type, int key, bool autoRepeat, qint64 at)
    {
        // Set before the event goes out, because sendEvent delivers synchronously and the listener
        // may read the clock during the call.
        m_now = at;
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QGuiApplication::sendEvent(m_window, &event);
    }
    // A held key as X11 delivers it: release/press pairs flagged auto-repeat, then the real release.
    void hold(int key, qint64 until, qint64 repeatEvery)
    {
        send(QEvent::KeyPress, key, false, 0);
        // The first repeat comes 400 after the press, standing in for the keyboard's repeat delay,
        // so a hold with `until` below 400 has no repeats at all.
        for (qint64 t = 400; t <= until; t += repeatEvery) {
            send(QEvent::KeyRelease, key, true, t);
            send(QEvent::KeyPress, key, true, t);
        }
        send(QEvent::KeyRelease, key, false, until + 10);
    }

private Q_SLOTS:
    void init()
    {
        m_window = new QQuickWindow;
        m_sink = new KeySink;
        // The items nest as sink, listener, cell. An event that an item ignores goes on to its
        // visual parent, so the sink gets only what the listener did not accept.
        m_sink->setParentItem(m_window->contentItem());
        m_listener = new FocusKeyboardListener(m_sink);
        auto *cell = new QQuickItem(m_listener);
        cell->setFocus(true);
        m_sink->setFocus(true);
        m_listener->setFocus(true);
        m_listener->setClock([this] { return m_now; });
        // The test object is shared by all test functions, so calls from the previous one would
        // otherwise still be listed.
        m_calls.clear();
        // Returning true tells the listener that the key was handled; unhandledKeysPassOn swaps in
        // a handler that returns false.
        m_listener->setPressedHandler([this](int key) { m_calls.append("pressed " + QString::number(key)); return true; });
        m_listener->setLongPressedHandler([this](int key) { m_calls.append("long " + QString::number(key)); return true; });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        // Keys go to the item with active focus. Sending before the cell has it could lose the
        // first press.
        QTRY_VERIFY(cell->hasActiveFocus());
    }
    void cleanup() { delete m_window; }

    void shortSelectFiresOnRelease()
    {
        send(QEvent::KeyPress, Qt::Key_Select, false, 0);
        QVERIFY(m_calls.isEmpty());
        send(QEvent::KeyRelease, Qt::Key_Select, false, 200);
        QCOMPARE(m_calls, QList<QString>{"pressed " + QString::number(Qt::Key_Select)});
        QVERIFY(m_sink->pressed.isEmpty()); // Select never reaches the activate binding
    }

    // The repeats at 400 and 450 are too early and the one at 500 fires. The flagged releases in
    // between must not count as the end of a short press, and neither the later repeats nor the
    // real release may add a call.
    void heldSelectWithRepeatsFiresLongOnce()
    {
        hold(Qt::Key_Select, 2000, 50);
        QCOMPARE(m_calls, QList<QString>{"long " + QString::number(Qt::Key_Select)});
    }

    void longPressFiresAtFirstRepeatFromFiveHundredMs()
    {
        send(QEvent::KeyPress, Qt::Key_Select, false, 0);
        send(QEvent::KeyPress, Qt::Key_Select, true, 499);
        QVERIFY(m_calls.isEmpty());
        send(QEvent::KeyPress, Qt::Key_Select, true, 500);
        QCOMPARE(m_calls.size(), 1);
        QVERIFY(m_calls.first().startsWith("long"));
        // The release after a long press must not also report a short one.
        send(QEvent::KeyRelease, Qt::Key_Select, false, 700);
        QCOMPARE(m_calls.size(), 1);
    }

    // Duration alone does not make a long press: it is detected on a repeat, so a release at 2000
    // with no repeat before it still counts as short.
    void heldSelectWithoutRepeatsIsAShortPress()
    {
        send(QEvent::KeyPress, Qt::Key_Select, false, 0);
        send(QEvent::KeyRelease, Qt::Key_Select, false, 2000);
        QCOMPARE(m_calls, QList<QString>{"pressed " + QString::number(Qt::Key_Select)});
    }

    void withoutLongPressHandlerTheHeldSelectContinues()
    {
        m_listener->setLongPressedHandler({});
        send(QEvent::KeyPress, Qt::Key_Select, false, 0);
        send(QEvent::KeyPress, Qt::Key_Select, true, 600);
        // One entry, not two: the initial press was held back from the sink, and only the repeat
        // past the limit went through.
        QCOMPARE(m_sink->pressed, QList<int>{Qt::Key_Select}); // ignored: passed on to the bindings
        send(QEvent::KeyRelease, Qt::Key_Select, false, 700);
        QVERIFY(m_calls.isEmpty());
    }

    void heldArrowFiresOnEveryKeyDown()
    {
        hold(Qt::Key_Down, 1000, 100);
        // The first key-down plus one for each repeat (400..1000 every 100), never on release.
        QCOMPARE(m_calls.size(), 1 + 7);
        for (const QString &call : std::as_const(m_calls))
            QCOMPARE(call, "pressed " + QString::number(Qt::Key_Down));
    }

    void unhandledKeysPassOn()
    {
        m_listener->setPressedHandler([](int) { return false; });
        send(QEvent::KeyPress, Qt::Key_Left, false, 0);
        QCOMPARE(m_sink->pressed, QList<int>{Qt::Key_Left});
    }
};

QTEST_MAIN(FocusKeyboardListenerTest)
#include "FocusKeyboardListenerTest.moc"
