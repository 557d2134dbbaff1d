#pragma once
#include "platform/remotes/cec/CecAdapter.h"

#include <QMetaType>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

class QTimer;

Q_DECLARE_METATYPE(CEC::cec_keypress)
Q_DECLARE_METATYPE(CEC::cec_command)

// Runs the adapter on a thread of its own, as its calls block. While no adapter is open it
// looks for one again now and then (a device scan of a few milliseconds), and soon after a
// device appears; what the adapter receives comes out as signals, queued to whoever listens
// on another thread.
class CecLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int lookAgainMs = 30000;
    // A new device node gets its owner and mode from udev a moment after it appears.
    static constexpr int deviceSettleMs = 1000;

    explicit CecLink(std::unique_ptr<CecAdapter> adapter, QObject *parent = nullptr);
    ~CecLink() override; // stop(false)

    void setLookAgainMs(int ms) { m_lookAgainMs = ms; } // before start()
    void setDeviceFolder(const QString &path) { m_deviceFolder = path; } // before start()
    void start();
    // Leaves the bus: puts the TV in standby first when asked and an adapter is open, then
    // closes it and ends the thread (finished() follows). Returns at once; later calls do
    // nothing.
    void close(bool standbyTv);
    // The same, returning once done: for the end of the run.
    void stop(bool standbyTv);

    void makeActiveSource(); // returns at once; sent when an adapter is open

Q_SIGNALS:
    void opened();
    void closed();
    void keyPressed(const CEC::cec_keypress &key);
    void commandReceived(const CEC::cec_command &command);
    void finished();

private:
    // On the link's thread.
    void lookForAdapter();
    void closeAdapter();
    void watchDevices();

    std::unique_ptr<CecAdapter> m_adapter;
    QThread m_thread;
    QObject *m_context;   // lives on m_thread; the adapter is used only from there
    QTimer *m_lookTimer;  // a child of m_context
    int m_lookAgainMs = lookAgainMs;
    QString m_deviceFolder = QStringLiteral("/dev");
    bool m_open = false;  // touched on m_thread only
    std::atomic<bool> m_stopped = false;
};
