#pragma once
#include "platform/remotes/gamepad/PadControls.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

struct SdlGamepadLibrary;
struct _SDL_GameController;
union SDL_Event;

// SDL's game controllers, on a thread of their own. SDL has no way to wait for a pad (without
// a video subsystem SDL_WaitEventTimeout polls every millisecond), so this thread sleeps in
// poll(2) on what can wake it: the pads' own device files, /dev/input for pads plugged in,
// and SDL's queue when another thread of the process adds a pad (SDL's virtual ones). Only a
// pad without a device file it can watch is polled, every pollMs, while it is attached.
// Until the kernel knows a pad SDL is not even loaded (it and the libraries it pulls in
// weigh some 3.5 MiB resident), unless the process has it loaded already.
class GamepadEventLoop
{
public:
    // A named button went down or up (once for all pads: a name held on two pads is
    // released when the last lets go). Called on the loop's thread.
    using ButtonReport = std::function<void(const QByteArray &name, bool pressed)>;
    using PadReport = std::function<void(const QString &name, bool connected)>;

    GamepadEventLoop(ButtonReport buttons, PadReport pads);
    ~GamepadEventLoop();
    GamepadEventLoop(const GamepadEventLoop &) = delete;
    GamepadEventLoop &operator=(const GamepadEventLoop &) = delete;

    // Until the kernel knows a pad; false when stopped first.
    bool waitForPadDevice();
    // SDL initialised on the caller's thread; false when it cannot start.
    bool start(const SdlGamepadLibrary &sdl);
    void run();  // on the thread that started it, until stop()
    void stop(); // from any thread

    static constexpr int pollMs = 8;
    // After a device file appears udev still sets it up; SDL is asked again meanwhile.
    static constexpr int plugSettleMs = 3000;
    // How long SDL is asked again after another thread queued an event.
    static constexpr int queuedLateMs = 100;

private:
    struct Pad
    {
        _SDL_GameController *controller = nullptr;
        QString name;
        int fd = -1; // our own reader of the pad's device file, only to be woken
        PadControls controls;
    };

    static int onQueued(void *self, SDL_Event *event);
    void wake();
    void drainSdl();
    void handle(const SDL_Event &event);
    void padAdded(int deviceIndex);
    void padRemoved(int instanceId);
    void report(const QList<PadControls::Change> &changes);
    void waitForWork();
    int timeoutMs() const;

    const SdlGamepadLibrary *m_sdl = nullptr;
    ButtonReport m_buttons;
    PadReport m_pads;
    std::atomic<bool> m_stop{false};
    std::thread::id m_thread;
    int m_wakeFd = -1;
    int m_plugFd = -1; // inotify on /dev/input
    bool m_started = false;
    QHash<int, Pad> m_padsById; // by SDL instance id
    QHash<QByteArray, int> m_holders; // pads holding each name
    std::chrono::steady_clock::time_point m_settleUntil{};
    std::chrono::steady_clock::time_point m_queuedUntil{};
};
