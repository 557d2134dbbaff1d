// Game pads as the program reads them: SDL's own virtual pads, attached in this process, and
// the real source reading them on its thread, into the names of the one button table.
#include "VirtualPad.h"

#include "input/KeyActionTable.h"
#include "platform/remotes/gamepad/GamepadInput.h"
#include "platform/remotes/gamepad/GamepadEventLoop.h"

#include <QtTest>

#include <memory>

namespace {

// Each step sets the stick (x first, then y) and names what the source reports then.
struct StickStep
{
    int x;
    int y;
    QString reported;
};

} // namespace

Q_DECLARE_METATYPE(QList<StickStep>)

class GamepadInputTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<GamepadInput> m_input;
    QStringList m_reported; // "+NAME" pressed, "-NAME" released
    std::vector<std::unique_ptr<VirtualPad>> m_pads;
    // Counted on this thread: the source tells from its own.
    int m_connected = 0;
    int m_disconnected = 0;

    // A pad the source has opened; unplugged after the test.
    VirtualPad *plug(Uint16 vendor = 0, Uint16 product = 0)
    {
        const int before = m_connected;
        m_pads.push_back(std::make_unique<VirtualPad>(vendor, product));
        if (!m_pads.back()->attached() || !QTest::qWaitFor([&] { return m_connected > before; }, 5000))
            return nullptr;
        return m_pads.back().get();
    }
    // Long enough for the source to poll the pads several times.
    static void letItPoll() { QTest::qWait(GamepadEventLoop::pollMs * 5); }
    QString reported() const { return m_reported.join(' '); }

private Q_SLOTS:
    void initTestCase()
    {
        m_input = std::make_unique<GamepadInput>();
        QTRY_VERIFY_WITH_TIMEOUT(m_input->active(), 10000);
        connect(m_input.get(), &RemoteButtonSource::buttonPressed, this,
                [this](const QByteArray &name) { m_reported.append('+' + QString::fromLatin1(name)); });
        connect(m_input.get(), &RemoteButtonSource::buttonReleased, this,
                [this](const QByteArray &name) { m_reported.append('-' + QString::fromLatin1(name)); });
        connect(m_input.get(), &GamepadInput::padConnected, this, [this] { ++m_connected; });
        connect(m_input.get(), &GamepadInput::padDisconnected, this, [this] { ++m_disconnected; });
    }
    void init() { m_reported.clear(); }
    // What a test leaves held is let go when its pads go, before the next test listens.
    void cleanup()
    {
        const int before = m_disconnected;
        const auto plugged = std::count_if(m_pads.begin(), m_pads.end(), [](const auto &pad) { return pad->attached(); });
        m_pads.clear();
        QTRY_COMPARE(m_disconnected - before, int(plugged));
        QTest::qWait(50);
    }
    void cleanupTestCase() { m_input.reset(); }

    void buttonsByName_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A) << "BTN_SOUTH";
        QTest::newRow("B") << int(SDL_CONTROLLER_BUTTON_B) << "BTN_EAST";
        QTest::newRow("X") << int(SDL_CONTROLLER_BUTTON_X) << "BTN_WEST";
        QTest::newRow("Y") << int(SDL_CONTROLLER_BUTTON_Y) << "BTN_NORTH";
        QTest::newRow("Start") << int(SDL_CONTROLLER_BUTTON_START) << "BTN_START";
        QTest::newRow("left shoulder") << int(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) << "BTN_TL";
        QTest::newRow("right shoulder") << int(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) << "BTN_TR";
        QTest::newRow("D-pad up") << int(SDL_CONTROLLER_BUTTON_DPAD_UP) << "BTN_DPAD_UP";
        QTest::newRow("D-pad down") << int(SDL_CONTROLLER_BUTTON_DPAD_DOWN) << "BTN_DPAD_DOWN";
        QTest::newRow("D-pad left") << int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << "BTN_DPAD_LEFT";
        QTest::newRow("D-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << "BTN_DPAD_RIGHT";
    }
    void buttonsByName()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        QVERIFY2(KeyActionTable::actionForButton(name.toLatin1()) != InputAction::None, "a name the table knows");
        VirtualPad *const pad = plug();
        QVERIFY(pad);
        pad->button(button, true);
        QTRY_COMPARE(reported(), '+' + name);
        pad->button(button, false);
        QTRY_COMPARE(reported(), QStringLiteral("+%1 -%1").arg(name));
    }

    // Buttons without a meaning here (Back, Guide, the sticks' clicks) report nothing.
    void buttonsWithoutAMeaningAreQuiet()
    {
        VirtualPad *const pad = plug();
        QVERIFY(pad);
        for (int button : {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_LEFTSTICK}) {
            pad->button(button, true);
            letItPoll();
            pad->button(button, false);
        }
        pad->button(SDL_CONTROLLER_BUTTON_A, true);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_SOUTH"));
    }

    void stickAsArrows_data()
    {
        QTest::addColumn<QList<StickStep>>("steps");
        using S = QList<StickStep>;
        QTest::newRow("a touch stays in the dead zone") << S{{9000, 0, ""}, {0, -15000, ""}, {0, 0, ""}};
        QTest::newRow("up and back") << S{{0, -20000, "+KEY_UP"}, {0, 0, "-KEY_UP"}};
        QTest::newRow("each way") << S{{-32768, 0, "+KEY_LEFT"}, {0, 0, "-KEY_LEFT"}, {32767, 0, "+KEY_RIGHT"},
                                       {0, 0, "-KEY_RIGHT"}, {0, 32767, "+KEY_DOWN"}, {0, 0, "-KEY_DOWN"}};
        QTest::newRow("held until well back inside")
            << S{{0, -20000, "+KEY_UP"}, {0, -12000, ""}, {0, -16500, ""}, {0, -9000, "-KEY_UP"}};
        QTest::newRow("turning from down to right") << S{{0, 20000, "+KEY_DOWN"}, {26000, 20000, "-KEY_DOWN +KEY_RIGHT"},
                                                         {26000, 0, ""}, {0, 0, "-KEY_RIGHT"}};
        QTest::newRow("across the centre") << S{{0, -25000, "+KEY_UP"}, {0, 25000, "-KEY_UP +KEY_DOWN"}, {0, 0, "-KEY_DOWN"}};
    }
    void stickAsArrows()
    {
        QFETCH(QList<StickStep>, steps);
        VirtualPad *const pad = plug();
        QVERIFY(pad);
        QStringList expected;
        for (const StickStep &step : steps) {
            pad->axis(SDL_CONTROLLER_AXIS_LEFTX, step.x);
            pad->axis(SDL_CONTROLLER_AXIS_LEFTY, step.y);
            if (!step.reported.isEmpty())
                expected << step.reported;
            const QString now = expected.join(' ');
            if (step.reported.isEmpty())
                letItPoll();
            QTRY_COMPARE(reported(), now);
        }
    }

    // The right stick is not an arrow: it would fight the left one.
    void rightStickIsQuiet()
    {
        VirtualPad *const pad = plug();
        QVERIFY(pad);
        pad->axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
        letItPoll();
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
        QTRY_COMPARE(reported(), QStringLiteral("+KEY_UP"));
    }

    void triggersAsButtons_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<QString>("name");
        QTest::newRow("left") << int(SDL_CONTROLLER_AXIS_TRIGGERLEFT) << "BTN_TL2";
        QTest::newRow("right") << int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) << "BTN_TR2";
    }
    void triggersAsButtons()
    {
        QFETCH(int, axis);
        QFETCH(QString, name);
        VirtualPad *const pad = plug();
        QVERIFY(pad);
        pad->trigger(axis, 12000); // a finger resting on it
        letItPoll();
        QCOMPARE(reported(), QString());
        pad->trigger(axis, 24000);
        QTRY_COMPARE(reported(), '+' + name);
        pad->trigger(axis, 10000); // let go half-way: still held
        letItPoll();
        QCOMPARE(reported(), '+' + name);
        pad->trigger(axis, 2000);
        QTRY_COMPARE(reported(), QStringLiteral("+%1 -%1").arg(name));
    }

    // A pad unplugged with a button held lets go of it; plugged in again it works as before.
    void unpluggedAndPluggedIn()
    {
        const int before = m_disconnected;
        VirtualPad *pad = plug();
        QVERIFY(pad);
        pad->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_DPAD_DOWN"));
        pad->unplug();
        QTRY_COMPARE(m_disconnected - before, 1);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_DPAD_DOWN -BTN_DPAD_DOWN"));
        pad = plug();
        QVERIFY(pad);
        pad->button(SDL_CONTROLLER_BUTTON_B, true);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_DPAD_DOWN -BTN_DPAD_DOWN +BTN_EAST"));
    }

    // Two pads holding the same button: it is held until the last one lets go.
    void twoPadsHoldingOneButton()
    {
        VirtualPad *const first = plug();
        VirtualPad *const second = plug();
        QVERIFY(first && second);
        first->button(SDL_CONTROLLER_BUTTON_A, true);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_SOUTH"));
        second->button(SDL_CONTROLLER_BUTTON_A, true);
        letItPoll();
        first->button(SDL_CONTROLLER_BUTTON_A, false);
        letItPoll();
        QCOMPARE(reported(), QStringLiteral("+BTN_SOUTH"));
        second->button(SDL_CONTROLLER_BUTTON_A, false);
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_SOUTH -BTN_SOUTH"));
    }

    // A Nintendo pad has A on the right and B at the bottom. SDL's database maps such pads by
    // their labels or by position, whichever the label hint says; the button labelled A must
    // accept. Here the pad's two mappings as the database writes them, raw button 0 being
    // the bottom one and 1 the right one.
    void theButtonLabelledAAccepts()
    {
        VirtualPad *const pad = plug(0x057e, 0x2009);
        QVERIFY(pad);
        char guid[33];
        SDL_JoystickGetGUIDString(pad->guid(), guid, sizeof guid);
        const QByteArray common = QByteArray(guid) + ",Nintendo Test Pad,";
        const QByteArray rest = ",x:b3,y:b2,start:b6,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,";
        // Only the mapping whose condition holds is taken; it applies to the open pad at once.
        const int labelled = SDL_GameControllerAddMapping(common + "a:b1,b:b0" + rest + "hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,");
        const int positional = SDL_GameControllerAddMapping(common + "a:b0,b:b1" + rest + "hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,");
        QVERIFY2(labelled >= 0 && positional >= 0, SDL_GetError());
        pad->button(1, true); // labelled A, on the right
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_SOUTH"));
        pad->button(0, true); // labelled B, at the bottom
        QTRY_COMPARE(reported(), QStringLiteral("+BTN_SOUTH +BTN_EAST"));
    }
};

QTEST_GUILESS_MAIN(GamepadInputTest)
#include "GamepadInputTest.moc"
