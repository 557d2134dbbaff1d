#include "platform/remotes/cec/CecPowerPolicy.h"

#include "platform/media/MediaEngine.h"
#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisBus.h"
#include "platform/mpris/MprisService.h"
#include "platform/remotes/cec/CecLink.h"

CecPowerPolicy::CecPowerPolicy(QObject *parent)
    : QObject(parent)
{
}

void CecPowerPolicy::setLink(CecLink *link)
{
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (link)
        connect(link, &CecLink::commandReceived, this, &CecPowerPolicy::handleCommand);
}

void CecPowerPolicy::watch(MediaEngine *engine)
{
    if (!engine)
        return;
    connect(engine, &MediaEngine::playingChanged, this, [this, engine](bool playing) {
        if (playing)
            claimFor(engine);
    });
}

// Once per player, not at every resume or next track: a viewer who switched the TV to
// another input while music plays on is not switched back at each track.
void CecPowerPolicy::claimFor(MediaEngine *engine)
{
    m_claimed.removeAll(nullptr);
    if (m_claimed.contains(engine))
        return;
    m_claimed.append(engine);
    if (m_link)
        m_link->makeActiveSource();
}

void CecPowerPolicy::handleCommand(const CEC::cec_command &command)
{
    if (!command.opcode_set || command.opcode != CEC::CEC_OPCODE_STANDBY || command.initiator != CEC::CECDEVICE_TV)
        return;
    // Players pause through their own media session, so what they show stays true.
    for (MediaSession *session : MprisBus::instance().sessions()) {
        if (session->playing())
            Q_EMIT session->pauseRequested();
    }
    // Whatever plays next, after the TV slept, wakes it again.
    m_claimed.clear();
}
