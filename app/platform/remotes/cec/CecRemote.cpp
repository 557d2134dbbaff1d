/*
 * Opens and closes the CEC link as the preferences ask. start() keeps the preferences and
 * subscribes to settings changes; it and each change run apply(), which makes a link wired to the
 * input and the power policy, or lets it go. quit() ends this for good: no link is opened after
 * it.
 */
#include "platform/remotes/cec/CecRemote.h"

#include "platform/media/MediaEngineFactory.h"
#include "platform/remotes/cec/CecInput.h"
#include "platform/remotes/cec/CecLink.h"
#include "platform/remotes/cec/CecPowerPolicy.h"
#include "platform/remotes/cec/LibCecAdapter.h"
#include "tool/Events.h"
#include "tool/PrefKeys.h"

CecRemote::CecRemote(CecInput *input, AdapterFactory adapters, QObject *parent)
    : QObject(parent)
    , m_input(input)
    , m_adapters(adapters ? std::move(adapters) : AdapterFactory([] { return std::make_unique<LibCecAdapter>(); }))
    , m_policy(new CecPowerPolicy(this))
    , m_lookAgainMs(CecLink::lookAgainMs)
{
    // The observer is not withdrawn here, so it holds a QPointer, which turns null once the policy
    // is deleted with its parent.
    MediaEngineFactory::observe([policy = QPointer<CecPowerPolicy>(m_policy)](MediaEngine *engine) {
        if (policy)
            policy->watch(engine);
    });
}

CecRemote::~CecRemote()
{
    // After quit() there is no link left; without it the link is stopped here and the TV is left
    // on.
    if (m_link)
        m_link->stop(false);
}

bool CecRemote::enabled(const Preferences &prefs)
{
    return prefs.getInt(PrefKeys::cecEnabled, 1) != 0;
}

bool CecRemote::standbyOnQuit(const Preferences &prefs)
{
    return prefs.getInt(PrefKeys::cecStandbyOnQuit, 0) != 0;
}

void CecRemote::start(Preferences prefs)
{
    m_prefs = std::move(prefs);
    m_settingsChanged = EventBus::instance().subscribe<CecSettingsChangedEvent>([this](const CecSettingsChangedEvent &) { apply(); });
    apply();
}

void CecRemote::quit()
{
    if (m_quit)
        return;
    // Set before the link goes, so that apply() cannot open another.
    m_quit = true;
    m_settingsChanged.cancel();
    stopLink(m_prefs.isOpen() && standbyOnQuit(m_prefs));
}

void CecRemote::apply()
{
    if (m_quit || !m_prefs.isOpen())
        return;
    const bool on = enabled(m_prefs);
    if (!on) {
        closeLink();
        return;
    }
    // A change that leaves CEC on keeps the running link.
    if (m_link)
        return;
    m_link = new CecLink(m_adapters(), this);
    m_link->setLookAgainMs(m_lookAgainMs);
    if (m_input) {
        connect(m_link, &CecLink::keyPressed, m_input, &CecInput::handleKey);
        connect(m_link, &CecLink::commandReceived, m_input, &CecInput::handleCommand);
    }
    m_policy->setLink(m_link);
    m_link->start();
}

void CecRemote::closeLink()
{
    if (!m_link)
        return;
    // With m_link cleared at once, CEC can be turned on again with a new link while the old one is
    // still closing.
    CecLink *link = std::exchange(m_link, nullptr);
    m_policy->setLink(nullptr);
    disconnect(link, nullptr, m_input, nullptr);
    // Closing waits for the bus: the link goes once its thread is done.
    connect(link, &CecLink::finished, link, &QObject::deleteLater);
    link->close(false);
}

void CecRemote::stopLink(bool standbyTv)
{
    if (!m_link)
        return;
    CecLink *link = std::exchange(m_link, nullptr);
    m_policy->setLink(nullptr);
    // At the end of the run the TV must have been told before the process ends.
    link->stop(standbyTv);
    delete link;
}
