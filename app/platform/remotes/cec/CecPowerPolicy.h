#pragma once
#include <libcec/cectypes.h>

#include <QList>
#include <QObject>
#include <QPointer>

class CecLink;
class MediaEngine;

// What the program does about the TV's power: it becomes the TV's active source (the TV
// wakes and switches to its input) when a player starts playing, and pauses what plays when
// the TV goes to standby. Live channels keep playing: they cannot be resumed where they
// were, and a paused stream would count as a failed one.
class CecPowerPolicy : public QObject
{
    Q_OBJECT
public:
    explicit CecPowerPolicy(QObject *parent = nullptr);

    void setLink(CecLink *link); // null while CEC is off
    // Every player's engine, as it is made.
    void watch(MediaEngine *engine);
    void handleCommand(const CEC::cec_command &command);

private:
    void claimFor(MediaEngine *engine);
    QPointer<CecLink> m_link;
    QList<QPointer<MediaEngine>> m_claimed; // players that have claimed the TV
};
