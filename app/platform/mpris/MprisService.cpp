/*
 * Ties a session to the bus: publish creates a service owned by the session and carrying both
 * adaptors, which joins the shared bus when constructed and leaves it when destroyed.
 */
#include "platform/mpris/MprisService.h"

#include "platform/mpris/MediaSession.h"
#include "platform/mpris/MprisBus.h"
#include "platform/mpris/MprisPlayerAdaptor.h"
#include "platform/mpris/MprisRootAdaptor.h"

MprisService *MprisService::publish(MediaSession *session)
{
    return new MprisService(session);
}

MprisService::MprisService(MediaSession *session)
    : QObject(session), m_session(session)
{
    new MprisRootAdaptor(this);
    m_player = new MprisPlayerAdaptor(this, session);
    // Comes last, since add may call announceAll at once, which needs m_player.
    MprisBus::instance().add(this);
}

MprisService::~MprisService()
{
    MprisBus::instance().remove(this);
}

bool MprisService::onBus() const
{
    return MprisBus::instance().isShown(this);
}

void MprisService::announceAll()
{
    m_player->announceAll();
}

void MprisService::sendSignal(const QDBusMessage &signal) const
{
    MprisBus::instance().send(this, signal);
}
