#include "platform/remotes/gamepad/GamepadEventLoop.h"

#include "platform/remotes/gamepad/PadDevices.h"
#include "platform/remotes/gamepad/SdlGamepadLibrary.h"

#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <vector>

Q_LOGGING_CATEGORY(lcGamepad, "tandrel.input.gamepad")

GamepadEventLoop::GamepadEventLoop(ButtonReport buttons, PadReport pads)
    : m_buttons(std::move(buttons))
    , m_pads(std::move(pads))
{
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_plugFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_plugFd >= 0 && inotify_add_watch(m_plugFd, "/dev/input", IN_CREATE | IN_ATTRIB | IN_DELETE) < 0) {
        ::close(m_plugFd);
        m_plugFd = -1;
    }
}

GamepadEventLoop::~GamepadEventLoop()
{
    if (m_started) {
        m_sdl->delEventWatch(&GamepadEventLoop::onQueued, this);
        for (Pad &pad : m_padsById) {
            if (pad.fd >= 0)
                ::close(pad.fd);
            m_sdl->controllerClose(pad.controller);
        }
        m_sdl->quitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (m_plugFd >= 0)
        ::close(m_plugFd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

bool GamepadEventLoop::waitForPadDevice()
{
    while (!m_stop && !PadDevices::anyPresent()) {
        // Without /dev/input to watch no pad can come.
        std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
        if (m_plugFd >= 0)
            fds.push_back({m_plugFd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return false;
        char buffer[4096];
        for (const pollfd &fd : fds) {
            while (fd.revents && ::read(fd.fd, buffer, sizeof buffer) > 0) {
            }
        }
    }
    return !m_stop;
}

bool GamepadEventLoop::start(const SdlGamepadLibrary &sdl)
{
    m_sdl = &sdl;
    m_thread = std::this_thread::get_id();
    // A pad drives the program while another window has the keyboard focus (there is no
    // SDL window to have it anyway); quitting stays with the program's own signal handlers.
    m_sdl->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    m_sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's own drivers read pads through hidraw, where many send a report every few
    // milliseconds at rest; the kernel's drivers report changes only.
    m_sdl->setHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // Face buttons by their labels: on a Nintendo pad the button labelled A is the right one,
    // and it is the one that accepts, as its owner expects.
    m_sdl->setHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "1");
    if (m_wakeFd < 0 || m_sdl->initSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qCDebug(lcGamepad) << "game pads off:" << (m_wakeFd < 0 ? "no eventfd" : m_sdl->getError());
        return false;
    }
    m_started = true;
    m_sdl->addEventWatch(&GamepadEventLoop::onQueued, this);
    return true;
}

void GamepadEventLoop::stop()
{
    m_stop = true;
    wake();
}

void GamepadEventLoop::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const auto written = ::write(m_wakeFd, &one, sizeof one);
}

int GamepadEventLoop::onQueued(void *self, SDL_Event *event)
{
    // Events this thread queues while it drains SDL need no wake-up; those another thread
    // queues (a pad attached in the process) do.
    auto *loop = static_cast<GamepadEventLoop *>(self);
    if (event->type != SDL_POLLSENTINEL && std::this_thread::get_id() != loop->m_thread)
        loop->wake();
    return 0;
}

void GamepadEventLoop::run()
{
    while (!m_stop) {
        drainSdl();
        waitForWork();
    }
    for (auto it = m_padsById.begin(); it != m_padsById.end(); ++it)
        report(it->controls.releaseAll());
}

void GamepadEventLoop::drainSdl()
{
    m_sdl->pumpEvents();
    SDL_Event events[32];
    int count;
    while ((count = m_sdl->peepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i)
            handle(events[i]);
    }
}

void GamepadEventLoop::handle(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto it = m_padsById.find(event.cbutton.which); it != m_padsById.end())
            report(it->controls.button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (auto it = m_padsById.find(event.caxis.which); it != m_padsById.end())
            report(it->controls.axis(event.caxis.axis, event.caxis.value));
        break;
    default:
        break; // joystick-level copies of the same, and what SDL says about itself
    }
}

void GamepadEventLoop::padAdded(int deviceIndex)
{
    _SDL_GameController *controller = m_sdl->controllerOpen(deviceIndex);
    if (!controller) {
        qCDebug(lcGamepad) << "game pad not opened:" << m_sdl->getError();
        return;
    }
    const int id = m_sdl->joystickInstanceId(m_sdl->controllerJoystick(controller));
    if (m_padsById.contains(id)) {
        m_sdl->controllerClose(controller); // opened twice: the first stays
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.name = QString::fromUtf8(m_sdl->controllerName(controller));
    if (const char *path = m_sdl->controllerPath ? m_sdl->controllerPath(controller) : nullptr)
        pad.fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    qCDebug(lcGamepad) << "game pad connected:" << pad.name << (pad.fd >= 0 ? "(woken by its device)" : "(polled)");
    const QString name = pad.name;
    m_padsById.insert(id, std::move(pad));
    m_pads(name, true);
}

void GamepadEventLoop::padRemoved(int instanceId)
{
    const auto it = m_padsById.find(instanceId);
    if (it == m_padsById.end())
        return;
    Pad pad = std::move(*it);
    m_padsById.erase(it);
    report(pad.controls.releaseAll());
    if (pad.fd >= 0)
        ::close(pad.fd);
    m_sdl->controllerClose(pad.controller);
    qCDebug(lcGamepad) << "game pad disconnected:" << pad.name;
    m_pads(pad.name, false);
}

void GamepadEventLoop::report(const QList<PadControls::Change> &changes)
{
    for (const PadControls::Change &change : changes) {
        int &holders = m_holders[change.name];
        holders += change.pressed ? 1 : -1;
        if (change.pressed ? holders == 1 : holders == 0)
            m_buttons(change.name, change.pressed);
        if (holders <= 0)
            m_holders.remove(change.name);
    }
}

int GamepadEventLoop::timeoutMs() const
{
    for (const Pad &pad : m_padsById) {
        if (pad.fd < 0)
            return pollMs;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < m_queuedUntil)
        return pollMs;
    if (now < m_settleUntil)
        return 100;
    return -1;
}

void GamepadEventLoop::waitForWork()
{
    std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
    if (m_plugFd >= 0)
        fds.push_back({m_plugFd, POLLIN, 0});
    std::vector<Pad *> watched;
    for (Pad &pad : m_padsById) {
        if (pad.fd >= 0) {
            fds.push_back({pad.fd, POLLIN, 0});
            watched.push_back(&pad);
        }
    }
    if (::poll(fds.data(), fds.size(), timeoutMs()) <= 0)
        return;
    char buffer[4096];
    for (size_t i = 0; i < fds.size(); ++i) {
        if (!fds[i].revents)
            continue;
        while (::read(fds[i].fd, buffer, sizeof buffer) > 0) {
        }
        // SDL tells its watchers of an event before the event is in its queue.
        if (fds[i].fd == m_wakeFd)
            m_queuedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(queuedLateMs);
        if (fds[i].fd == m_plugFd)
            m_settleUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(plugSettleMs);
        const size_t firstPad = m_plugFd >= 0 ? 2 : 1;
        if (i >= firstPad && (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL))) {
            // Unplugged: SDL notices on its own next reads; until then the pad is polled.
            Pad *pad = watched[i - firstPad];
            ::close(pad->fd);
            pad->fd = -1;
        }
    }
}
