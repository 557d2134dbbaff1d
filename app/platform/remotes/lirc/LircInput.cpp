#include "platform/remotes/lirc/LircInput.h"

#include "input/InputLayer.h"
#include "input/KeyActionTable.h"

#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcLirc, "tandrel.lirc")

LircInput::LircInput(QObject *parent)
    : LircInput(socketPath(), defaultReleaseGapMs, parent)
{
}

LircInput::LircInput(const QString &socketPath, int releaseGapMs, QObject *parent)
    : RemoteButtonSource(parent)
    , m_path(socketPath)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMs);
    connect(&m_retry, &QTimer::timeout, this, &LircInput::connectToLircd);
    m_release.setSingleShot(true);
    m_release.setInterval(releaseGapMs);
    connect(&m_release, &QTimer::timeout, this, &LircInput::endPress);
    connect(&m_socket, &QLocalSocket::connected, this, [this] {
        m_retry.stop();
        m_missingReported = false;
        qCDebug(lcLirc) << "reading lircd at" << m_path;
    });
    connect(&m_socket, &QLocalSocket::readyRead, this, &LircInput::readLines);
    // The state, not the error: Qt reports a failed connection while still connecting.
    connect(&m_socket, &QLocalSocket::stateChanged, this, [this](QLocalSocket::LocalSocketState state) {
        if (state == QLocalSocket::UnconnectedState)
            lost();
    });
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        // Said once, at debug: most machines have no receiver.
        if (!std::exchange(m_missingReported, true))
            qCDebug(lcLirc) << "lircd not readable at" << m_path << error;
    });
    // From the event loop: nothing of this delays the first frame.
    m_retry.start(0);
}

LircInput::~LircInput()
{
    // A press must not outlive its source in the layer.
    m_socket.disconnect(this);
    if (!m_held.isEmpty())
        endPress();
}

QString LircInput::socketPath()
{
    const QString path = qEnvironmentVariable("LIRC_SOCKET_PATH");
    return path.isEmpty() ? QStringLiteral("/run/lirc/lircd") : path;
}

bool LircInput::isConnected() const
{
    return m_socket.state() == QLocalSocket::ConnectedState;
}

void LircInput::connectToLircd()
{
    if (m_socket.state() != QLocalSocket::UnconnectedState)
        return;
    m_reader.reset();
    m_socket.connectToServer(m_path, QIODevice::ReadOnly);
}

void LircInput::readLines()
{
    for (const LircButtonLine &line : m_reader.append(m_socket.readAll()))
        take(line);
}

void LircInput::take(const LircButtonLine &line)
{
    if (line.repeat > 0 && line.button == m_held) {
        m_release.start(); // the hold goes on
        return;
    }
    // Any other button ends the press before it, a repeated frame of another button too.
    if (!m_held.isEmpty())
        endPress();
    // A held button's frames after the silence ended its press: receivers that decode in
    // the kernel send their first repeat only 500 ms into a hold. Arrows step on from there;
    // any other button already acted once and must not act twice for one hold.
    if (line.repeat > 0 && line.button == m_lastEnded
        && !InputLayer::repeatsWhileHeld(KeyActionTable::actionForButton(line.button)))
        return;
    press(line.button);
}

void LircInput::press(const QByteArray &button)
{
    m_held = button;
    m_lastEnded.clear();
    m_release.start();
    Q_EMIT buttonPressed(button);
}

void LircInput::endPress()
{
    m_release.stop();
    const QByteArray button = std::exchange(m_held, QByteArray());
    m_lastEnded = button;
    if (!button.isEmpty())
        Q_EMIT buttonReleased(button);
}

void LircInput::lost()
{
    // lircd went away mid-press: no more frames will come for it.
    if (!m_held.isEmpty())
        endPress();
    if (!m_retry.isActive()) {
        m_retry.setInterval(retryMs);
        m_retry.start();
    }
}
