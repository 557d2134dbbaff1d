#pragma once
#include "input/RemoteButtonSource.h"

#include <atomic>
#include <mutex>
#include <thread>

class GamepadEventLoop;

// Game pads through SDL 2's game controller database, which names the buttons of most pads:
// D-pad and left stick are arrows, A accepts, B goes back, Start is Menu, X and Y play or
// pause and switch subtitles, the shoulders step channels and the triggers seek. Pads come
// and go while the program runs. Without libSDL2 there are no pads, and no message either.
class GamepadInput : public RemoteButtonSource
{
    Q_OBJECT
public:
    explicit GamepadInput(QObject *parent = nullptr);
    ~GamepadInput() override;

    // SDL is up and reads the pads (set on the source's own thread).
    bool active() const { return m_active; }

Q_SIGNALS:
    void padConnected(const QString &name);
    void padDisconnected(const QString &name);

private:
    void run();

    std::atomic<bool> m_active{false};
    std::atomic<bool> m_quitting{false};
    std::mutex m_loopLock; // the loop is stopped under it, so it cannot start after the end
    GamepadEventLoop *m_loop = nullptr;
    std::thread m_thread;
};
