#include "platform/remotes/cec/CecInput.h"

#include "platform/remotes/cec/CecKeyNames.h"

CecInput::CecInput(QObject *parent)
    : RemoteButtonSource(parent)
{
    m_releaseTimer.setSingleShot(true);
    connect(&m_releaseTimer, &QTimer::timeout, this, &CecInput::release);
}

void CecInput::setReleaseTimes(int tapMs, int holdMs)
{
    m_tapReleaseMs = tapMs;
    m_holdReleaseMs = holdMs;
}

void CecInput::handleKey(const CEC::cec_keypress &key)
{
    const QByteArray name = CecKeyNames::forKey(key.keycode);
    if (key.duration > 0) {
        if (name.isEmpty() || name != m_down)
            return; // a key let go already, or one the program does not use
        m_tvSendsReleases = true;
        release();
        return;
    }
    if (name.isEmpty())
        return;
    if (name != m_down) {
        release(); // a TV that sent no release for the key before
        m_down = name;
        Q_EMIT buttonPressed(name);
    }
    // A press of the key held already is the TV repeating it: the hold goes on.
    m_releaseTimer.start(m_tvSendsReleases ? m_holdReleaseMs : m_tapReleaseMs);
}

void CecInput::handleCommand(const CEC::cec_command &command)
{
    const QByteArray name = CecKeyNames::forCommand(command);
    if (name.isEmpty())
        return;
    release();
    Q_EMIT buttonPressed(name);
    Q_EMIT buttonReleased(name);
}

void CecInput::release()
{
    m_releaseTimer.stop();
    if (m_down.isEmpty())
        return;
    const QByteArray name = std::exchange(m_down, {});
    Q_EMIT buttonReleased(name);
}
