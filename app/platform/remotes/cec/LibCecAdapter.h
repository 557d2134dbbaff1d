#pragma once
#include "platform/remotes/cec/CecAdapter.h"

#include <libcec/cec.h>

// The adapter over libcec 6, opened at run time: without the library (or without an
// adapter) open() just fails, so the program starts and runs with CEC off. One instance of
// the library's client is kept while no adapter is found, so looking again is a quick scan
// of the USB and platform devices; an adapter that was open starts afresh after close().
class LibCecAdapter : public CecAdapter
{
public:
    LibCecAdapter();
    ~LibCecAdapter() override;
    LibCecAdapter(const LibCecAdapter &) = delete;
    LibCecAdapter &operator=(const LibCecAdapter &) = delete;

    bool open(const Handlers &handlers) override;
    void close() override;
    bool makeActiveSource() override;
    bool putTvInStandby() override;

    // Where the library is looked for; a test points it at a file that is not there.
    static constexpr const char *libraryName = "libcec.so." CEC_LIB_VERSION_MAJOR_STR;
    void setLibraryName(const char *name) { m_libraryName = name; }
    bool libraryLoaded() const { return m_library != nullptr; }

private:
    bool loadLibrary();
    void destroyClient();
    static void onKeyPress(void *self, const CEC::cec_keypress *key);
    static void onCommand(void *self, const CEC::cec_command *command);
    static void onAlert(void *self, CEC::libcec_alert alert, CEC::libcec_parameter param);

    using Initialise = CEC::ICECAdapter *(*)(CEC::libcec_configuration *);
    using Destroy = void (*)(CEC::ICECAdapter *);

    const char *m_libraryName = libraryName;
    void *m_library = nullptr;
    bool m_libraryMissing = false;
    Initialise m_initialise = nullptr;
    Destroy m_destroy = nullptr;
    CEC::ICECAdapter *m_client = nullptr;
    CEC::ICECCallbacks m_callbacks;
    CEC::libcec_configuration m_config;
    Handlers m_handlers;
    bool m_open = false;
};
