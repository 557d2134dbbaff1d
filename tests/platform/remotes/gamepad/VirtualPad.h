#pragma once
#include <SDL.h>

#include <QtGlobal>

// A game pad made by SDL itself (SDL_JoystickAttachVirtualEx), with every button and axis of
// the game controller layout, so SDL maps it as a game controller of that layout.
class VirtualPad
{
public:
    explicit VirtualPad(Uint16 vendor = 0, Uint16 product = 0, const char *name = "Test Pad")
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = name;
        m_index = SDL_JoystickAttachVirtualEx(&desc);
        m_joystick = m_index >= 0 ? SDL_JoystickOpen(m_index) : nullptr;
        m_id = m_joystick ? SDL_JoystickInstanceID(m_joystick) : -1;
        if (m_joystick) {
            trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0); // at rest, as a real pad's are
            trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        }
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad &) = delete;
    VirtualPad &operator=(const VirtualPad &) = delete;

    bool attached() const { return m_joystick != nullptr; }
    void button(int button, bool down) { SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0); }
    void axis(int axis, int value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, Sint16(qBound(-32768, value, 32767))); }
    // 0 (at rest) to 32767 (fully in): SDL maps a trigger's whole raw range onto that.
    void trigger(int axis, int value) { this->axis(axis, value * 2 - 32768); }
    SDL_JoystickGUID guid() const { return SDL_JoystickGetGUID(m_joystick); }

    void unplug()
    {
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        // The device index of a virtual pad moves as others come and go: find it by id.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

private:
    int m_index = -1;
    SDL_JoystickID m_id = -1;
    SDL_Joystick *m_joystick = nullptr;
};
