#pragma once
#include "input/RemoteButtonSource.h"
#include "platform/remotes/lirc/LircMessageReader.h"

#include <QLocalSocket>
#include <QTimer>

// An IR receiver through lircd: the buttons lircd decodes, read from its socket on the
// event loop (never blocking), as presses and releases. lircd reports only frames, the first
// of a press with repeat 0 and one more line for every frame while the button is held, so
// the press ends when the frames stop. Without lircd it stays quiet and looks again now and
// then, so a daemon started or restarted later is picked up.
class LircInput : public RemoteButtonSource
{
    Q_OBJECT
public:
    // lircd writes a line per frame: remotes resend a held button every 45 ms (Sony) to
    // 108 ms (NEC), the gap of lirc's configuration for in-kernel decoding is 133 ms, and the
    // kernel repeats a held key every 125 ms. A silence of 200 ms therefore means the button
    // is up. Shorter would cut holds on one late frame; longer would delay every OK (it acts
    // on release) and has to stay well under the 500 ms that make a long press.
    static constexpr int defaultReleaseGapMs = 200;
    static constexpr int retryMs = 2000;

    explicit LircInput(QObject *parent = nullptr);
    LircInput(const QString &socketPath, int releaseGapMs, QObject *parent = nullptr);
    ~LircInput() override;

    // $LIRC_SOCKET_PATH, as lirc's own clients read it, else lircd's default socket.
    static QString socketPath();

    bool isConnected() const;

private:
    void connectToLircd();
    void readLines();
    void take(const LircButtonLine &line);
    void press(const QByteArray &button);
    void endPress();
    void lost();

    QString m_path;
    QLocalSocket m_socket;
    LircMessageReader m_reader;
    QTimer m_retry;
    QTimer m_release;
    QByteArray m_held;      // the button down now
    QByteArray m_lastEnded; // the button whose press the silence ended last
    bool m_missingReported = false;
};
