/*
 * Runs a GamepadEventLoop on a thread of its own and emits its reports as signals from that
 * thread. The loop lives on that thread's stack, and m_loop lends it to the destructor for
 * stopping.
 */
#include "platform/remotes/gamepad/GamepadInput.h"

#include "platform/remotes/gamepad/GamepadEventLoop.h"
#include "platform/remotes/gamepad/SdlGamepadLibrary.h"

GamepadInput::GamepadInput(QObject *parent)
    : RemoteButtonSource(parent)
{
    // Loading SDL and its first look at the devices happen away from the UI thread.
    m_thread = std::thread([this] { run(); });
}

GamepadInput::~GamepadInput()
{
    {
        // Either run() has published its loop and it is stopped here, or run() later sees
        // m_quitting and returns. The lock is released before join(), as run() takes it to finish.
        const std::lock_guard<std::mutex> lock(m_loopLock);
        m_quitting = true;
        if (GamepadEventLoop *loop = m_loop)
            loop->stop();
    }
    m_thread.join();
}

void GamepadInput::run()
{
    GamepadEventLoop loop(
        [this](const QByteArray &name, bool pressed) {
            if (pressed)
                Q_EMIT buttonPressed(name);
            else
                Q_EMIT buttonReleased(name);
        },
        [this](const QString &name, bool connected) {
            if (connected)
                Q_EMIT padConnected(name);
            else
                Q_EMIT padDisconnected(name);
        });
    {
        const std::lock_guard<std::mutex> lock(m_loopLock);
        if (m_quitting)
            return;
        m_loop = &loop;
    }
    const SdlGamepadLibrary *sdl = nullptr;
    if (SdlGamepadLibrary::inProcess() || loop.waitForPadDevice())
        sdl = SdlGamepadLibrary::load();
    if (sdl && loop.start(*sdl)) {
        m_active = true;
        loop.run();
        m_active = false;
    }
    // Cleared under the lock before the loop is destroyed, so the destructor cannot stop a dead
    // one.
    const std::lock_guard<std::mutex> lock(m_loopLock);
    m_loop = nullptr;
}
