#pragma once
#include "input/RemoteButtonSource.h"

#include <libcec/cectypes.h>

#include <QTimer>

// The TV's remote over HDMI-CEC as named buttons. libcec reports a key at its press
// (duration 0) and at its release (the time held), so the input layer times holds itself.
// Some TVs send no release: a key not renewed in time is released here, soon enough after
// a lone press that it counts as a press, not a hold, until the TV has shown it sends
// releases (then only a key the TV stopped repeating is let go).
class CecInput : public RemoteButtonSource
{
    Q_OBJECT
public:
    // Shorter than the layer's long press, longer than TVs repeat a held key.
    static constexpr int tapReleaseMs = 400;
    // The bus's own limit for a held key's repeats.
    static constexpr int holdReleaseMs = 550;

    explicit CecInput(QObject *parent = nullptr);

    void handleKey(const CEC::cec_keypress &key);
    void handleCommand(const CEC::cec_command &command);
    void setReleaseTimes(int tapMs, int holdMs); // tests: short times

private:
    void release();

    QByteArray m_down; // the key held now, if any
    bool m_tvSendsReleases = false;
    int m_tapReleaseMs = tapReleaseMs;
    int m_holdReleaseMs = holdReleaseMs;
    QTimer m_releaseTimer;
};
