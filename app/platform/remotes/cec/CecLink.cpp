/*
 * Keeps a blocking CEC adapter on its own thread and drives it by calls queued to a context object
 * living there. A look either opens the adapter or sets a timer for the next look; a lost adapter
 * is closed and looked for again. Since queued calls run one at a time, in order, m_open needs no
 * lock, while m_stopped is atomic because both sides read it.
 */
#include "platform/remotes/cec/CecLink.h"

#include <QFileSystemWatcher>
#include <QTimer>

CecLink::CecLink(std::unique_ptr<CecAdapter> adapter, QObject *parent)
    : QObject(parent), m_adapter(std::move(adapter)), m_context(new QObject), m_lookTimer(new QTimer(m_context))
{
    m_thread.setObjectName(QStringLiteral("cec"));
    m_lookTimer->setSingleShot(true);
    connect(m_lookTimer, &QTimer::timeout, m_context, [this] { lookForAdapter(); });
    // The timer moves along as a child; the context has no parent, as an object with one cannot
    // change threads.
    m_context->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    connect(&m_thread, &QThread::finished, this, &CecLink::finished);
}

CecLink::~CecLink()
{
    stop(false);
}

void CecLink::start()
{
    if (m_thread.isRunning() || m_stopped)
        return;
    m_thread.start(QThread::LowPriority);
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            watchDevices();
            lookForAdapter();
        },
        Qt::QueuedConnection);
}

void CecLink::stop(bool standbyTv)
{
    close(standbyTv);
    m_thread.wait();
}

void CecLink::close(bool standbyTv)
{
    if (m_stopped)
        return;
    m_stopped = true;
    // A thread never started runs no queued call and emits no finished(), so both are made up for
    // here.
    if (!m_thread.isRunning()) {
        delete m_context;
        Q_EMIT finished();
        return;
    }
    QMetaObject::invokeMethod(
        m_context,
        [this, standbyTv] {
            m_lookTimer->stop();
            if (m_open && standbyTv)
                m_adapter->putTvInStandby();
            closeAdapter();
            m_adapter.reset(); // the library's own threads end here too, not on the caller's
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
}

void CecLink::makeActiveSource()
{
    if (m_stopped)
        return;
    // m_open is read when the call runs: a request made right after start() waits behind the first
    // look, and one that finds no open adapter is dropped.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            if (m_open)
                m_adapter->makeActiveSource();
        },
        Qt::QueuedConnection);
}

void CecLink::lookForAdapter()
{
    if (m_open)
        return;
    CecAdapter::Handlers handlers;
    handlers.keyPress = [this](const CEC::cec_keypress &key) { Q_EMIT keyPressed(key); };
    handlers.command = [this](const CEC::cec_command &command) { Q_EMIT commandReceived(command); };
    // Reported on one of the adapter's threads, which close() waits for: closed from here.
    handlers.lost = [this] { QMetaObject::invokeMethod(m_context, [this] { closeAdapter(); }, Qt::QueuedConnection); };
    // A loss reported during open() stays queued until m_open is set, so closeAdapter() does not
    // skip it.
    m_open = m_adapter->open(handlers);
    if (m_open)
        Q_EMIT opened();
    else
        m_lookTimer->start(m_lookAgainMs);
}

// An adapter plugged in shows as a new node in /dev: looked for then, not only at the next
// round. Nothing changes there at rest.
void CecLink::watchDevices()
{
    auto *watcher = new QFileSystemWatcher(m_context);
    if (!watcher->addPath(m_deviceFolder))
        return;
    connect(watcher, &QFileSystemWatcher::directoryChanged, m_context, [this] {
        // Each change restarts the timer, so a burst leads to one look, 1000 ms after its last
        // change by default.
        if (!m_open && !m_stopped)
            m_lookTimer->start(std::min(m_lookAgainMs, deviceSettleMs));
    });
}

void CecLink::closeAdapter()
{
    if (!m_open)
        return;
    m_adapter->close();
    m_open = false;
    Q_EMIT closed();
    if (!m_stopped)
        m_lookTimer->start(m_lookAgainMs);
}
