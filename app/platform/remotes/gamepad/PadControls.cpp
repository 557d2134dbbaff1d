#include "platform/remotes/gamepad/PadControls.h"

#include <SDL_gamecontroller.h>

#include <cstdlib>

namespace {

// SDL's button names are the places of the buttons on an Xbox pad; what SDL calls A is the
// button labelled A on the pad in the user's hands (see GamepadEventLoop), so it accepts.
const char *nameOf(int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "BTN_SOUTH";
    case SDL_CONTROLLER_BUTTON_B: return "BTN_EAST";
    case SDL_CONTROLLER_BUTTON_X: return "BTN_WEST";
    case SDL_CONTROLLER_BUTTON_Y: return "BTN_NORTH";
    case SDL_CONTROLLER_BUTTON_START: return "BTN_START";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "BTN_TL";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "BTN_TR";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "BTN_DPAD_UP";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "BTN_DPAD_DOWN";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "BTN_DPAD_LEFT";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "BTN_DPAD_RIGHT";
    default: return nullptr;
    }
}

} // namespace

QList<PadControls::Change> PadControls::set(const QByteArray &name, bool pressed)
{
    if (m_held.contains(name) == pressed)
        return {};
    if (pressed)
        m_held.append(name);
    else
        m_held.removeOne(name);
    return {Change{name, pressed}};
}

QList<PadControls::Change> PadControls::button(int button, bool down)
{
    const char *name = nameOf(button);
    return name ? set(name, down) : QList<Change>{};
}

QList<PadControls::Change> PadControls::axis(int axis, int value)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        m_x = value;
        return updateStick();
    case SDL_CONTROLLER_AXIS_LEFTY:
        m_y = value;
        return updateStick();
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return updateTrigger("BTN_TL2", value);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return updateTrigger("BTN_TR2", value);
    default: return {};
    }
}

QList<PadControls::Change> PadControls::updateStick()
{
    // The stick's arrows have names of their own, so a stick and a D-pad held at once end
    // each other's hold only by their own release. The farther axis decides the direction.
    const int ax = std::abs(m_x);
    const int ay = std::abs(m_y);
    const int threshold = m_stick.isEmpty() ? stickPress : stickRelease;
    QByteArray arrow;
    if (std::max(ax, ay) >= threshold) {
        if (ax > ay)
            arrow = m_x < 0 ? "KEY_LEFT" : "KEY_RIGHT";
        else
            arrow = m_y < 0 ? "KEY_UP" : "KEY_DOWN";
    }
    if (arrow == m_stick)
        return {};
    QList<Change> changes;
    if (!m_stick.isEmpty())
        changes += set(m_stick, false);
    m_stick = arrow;
    if (!arrow.isEmpty())
        changes += set(arrow, true);
    return changes;
}

QList<PadControls::Change> PadControls::updateTrigger(const char *name, int value)
{
    const bool held = m_held.contains(QByteArrayView(name));
    return set(name, held ? value > triggerRelease : value >= triggerPress);
}

QList<PadControls::Change> PadControls::releaseAll()
{
    QList<Change> changes;
    for (const QByteArray &name : std::as_const(m_held))
        changes.append(Change{name, false});
    m_held.clear();
    m_stick.clear();
    m_x = m_y = 0;
    return changes;
}
