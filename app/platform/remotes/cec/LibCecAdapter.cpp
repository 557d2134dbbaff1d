#include "platform/remotes/cec/LibCecAdapter.h"

#include <dlfcn.h>

#include <cstdio>

using namespace CEC;

namespace {
constexpr int kMaxAdapters = 4;
constexpr uint32_t kOpenTimeoutMs = 10000;
} // namespace

LibCecAdapter::LibCecAdapter()
{
    m_callbacks.Clear();
    m_callbacks.keyPress = &LibCecAdapter::onKeyPress;
    m_callbacks.commandReceived = &LibCecAdapter::onCommand;
    m_callbacks.alert = &LibCecAdapter::onAlert;

    m_config.Clear();
    m_config.clientVersion = LIBCEC_VERSION_CURRENT;
    std::snprintf(m_config.strDeviceName, sizeof m_config.strDeviceName, "%s", "Tandrel");
    m_config.deviceTypes.Add(CEC_DEVICE_TYPE_PLAYBACK_DEVICE);
    // The TV is switched to us when something plays, not when the program starts, and
    // nothing is woken or put to sleep unless the power behaviour asks.
    m_config.bActivateSource = 0;
    m_config.bPowerOffOnStandby = 0;
    m_config.wakeDevices.Clear();
    m_config.powerOffDevices.Clear();
    // Keys as the TV sends them: no Stop held back for a combination, no repeats made up
    // here (the input layer times holds itself).
    m_config.comboKey = CEC_USER_CONTROL_CODE_UNKNOWN;
    m_config.iComboKeyTimeoutMs = 0;
    m_config.iButtonRepeatRateMs = 0;
    m_config.callbackParam = this;
    m_config.callbacks = &m_callbacks;
}

LibCecAdapter::~LibCecAdapter()
{
    close();
    destroyClient();
    if (m_library)
        dlclose(m_library);
}

bool LibCecAdapter::loadLibrary()
{
    if (m_library)
        return true;
    if (m_libraryMissing)
        return false;
    // Not libcec's own loader: it prints to standard output when the library is missing,
    // and a missing library is an ordinary case here.
    m_library = dlopen(m_libraryName, RTLD_LAZY | RTLD_LOCAL);
    if (m_library) {
        m_initialise = reinterpret_cast<Initialise>(dlsym(m_library, "CECInitialise"));
        m_destroy = reinterpret_cast<Destroy>(dlsym(m_library, "CECDestroy"));
        if (m_initialise && m_destroy)
            return true;
        dlclose(m_library);
        m_library = nullptr;
    }
    m_libraryMissing = true;
    return false;
}

bool LibCecAdapter::open(const Handlers &handlers)
{
    if (m_open)
        return true;
    if (!loadLibrary())
        return false;
    if (!m_client) {
        m_client = m_initialise(&m_config);
        if (!m_client)
            return false;
        m_client->InitVideoStandalone();
    }
    cec_adapter_descriptor found[kMaxAdapters];
    const int8_t count = m_client->DetectAdapters(found, kMaxAdapters, nullptr, true);
    if (count <= 0)
        return false;
    // Callbacks may come while Open() still runs.
    m_handlers = handlers;
    if (!m_client->Open(found[0].strComName, kOpenTimeoutMs)) {
        m_handlers = {};
        destroyClient(); // a half-opened client is not reused
        return false;
    }
    m_open = true;
    return true;
}

void LibCecAdapter::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_client->Close();
    m_handlers = {};
    destroyClient();
}

void LibCecAdapter::destroyClient()
{
    if (m_client)
        m_destroy(m_client);
    m_client = nullptr;
}

bool LibCecAdapter::makeActiveSource()
{
    return m_open && m_client->SetActiveSource();
}

bool LibCecAdapter::putTvInStandby()
{
    return m_open && m_client->StandbyDevices(CECDEVICE_TV);
}

void LibCecAdapter::onKeyPress(void *self, const cec_keypress *key)
{
    auto *adapter = static_cast<LibCecAdapter *>(self);
    if (key && adapter->m_handlers.keyPress)
        adapter->m_handlers.keyPress(*key);
}

void LibCecAdapter::onCommand(void *self, const cec_command *command)
{
    auto *adapter = static_cast<LibCecAdapter *>(self);
    if (command && adapter->m_handlers.command)
        adapter->m_handlers.command(*command);
}

void LibCecAdapter::onAlert(void *self, libcec_alert alert, libcec_parameter)
{
    auto *adapter = static_cast<LibCecAdapter *>(self);
    const bool gone = alert == CEC_ALERT_CONNECTION_LOST || alert == CEC_ALERT_PORT_BUSY
        || alert == CEC_ALERT_PERMISSION_ERROR;
    if (gone && adapter->m_handlers.lost)
        adapter->m_handlers.lost();
}
