#include "media_server/PlaybackReports.h"

#include "media_server/MediaServerClient.h"
#include "media_server/ServerDialect.h"
#include "media_server/ServerPaths.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

namespace {

// Every queue alive, so the program's end finds those whose player has gone.
QList<PlaybackReports *> &everyQueue()
{
    static QList<PlaybackReports *> queues;
    return queues;
}

} // namespace

PlaybackReports::PlaybackReports(const NetworkFolder &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_manager(new QNetworkAccessManager(this))
{
    everyQueue().append(this);
}

PlaybackReports::~PlaybackReports()
{
    everyQueue().removeOne(this);
    if (m_inFlight) {
        disconnect(m_inFlight, nullptr, this, nullptr);
        m_inFlight->abort();
    }
}

QString PlaybackReports::path(Kind kind)
{
    switch (kind) {
    case Kind::Start: return ServerPaths::playingStarted();
    case Kind::Progress: return ServerPaths::playingProgress();
    case Kind::Stop: break;
    }
    return ServerPaths::playingStopped();
}

void PlaybackReports::send(Kind kind, const QByteArray &body, std::function<void()> settled)
{
    // Behind a server that is slow to answer, only the newest position is worth sending, and
    // a stop report says all a progress report would.
    if (kind != Kind::Start && !m_queue.isEmpty() && m_queue.constLast().kind == Kind::Progress)
        m_queue.removeLast();
    // With one Progress in flight and another waiting, a Stop replaces the waiting one and aborts
    // the running one, so it goes out next. The callback of a replaced report never runs, while
    // that of an aborted one does. A Start replaces nothing and is never replaced.
    m_queue.append({kind, body, std::move(settled)});
    if (!m_inFlight)
        sendNext();
    else if (kind == Kind::Stop && m_inFlightKind == Kind::Progress)
        m_inFlight->abort(); // finished() follows and sends the stop
}

void PlaybackReports::sendNext()
{
    if (m_queue.isEmpty()) {
        if (m_retired)
            deleteLater();
        return;
    }
    Report report = m_queue.takeFirst();
    const QString address = m_folder.networkAddress.value_or(QString());
    QNetworkRequest request(QUrl(address + ServerDialect::path(path(report.kind), ServerDialect::of(m_folder))));
    for (const auto &[name, value] : MediaServerClient::headersFor(m_folder))
        request.setRawHeader(name, value);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(kLimitMs);
    // Kept in members because `report` is gone by the time finished() runs, and send() needs the
    // kind to decide on an abort.
    m_inFlightSettled = std::move(report.settled);
    m_inFlightKind = report.kind;
    m_inFlight = m_manager->post(request, report.body);
    connect(m_inFlight, &QNetworkReply::finished, this, &PlaybackReports::finished);
}

void PlaybackReports::finished()
{
    if (m_inFlight)
        m_inFlight->deleteLater();
    m_inFlight = nullptr;
    // The member is emptied before the call, so a callback runs once at most.
    if (auto settled = std::exchange(m_inFlightSettled, {}))
        settled();
    sendNext();
}

bool PlaybackReports::sending() const
{
    return m_inFlight || !m_queue.isEmpty();
}

bool PlaybackReports::settle(const std::function<bool()> &settled, int ms)
{
    QTimer deadline; // wakes the wait at the latest when the time is up
    deadline.setSingleShot(true);
    deadline.start(ms);
    // processEvents, not a nested loop: the application's loop may have been told to quit.
    while (!settled() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return settled();
}

bool PlaybackReports::settleWithin(int ms)
{
    QPointer<PlaybackReports> self(this);
    return settle([&self] { return !self || !self->sending(); }, ms);
}

bool PlaybackReports::settleAllWithin(int ms)
{
    return settle([] { return std::none_of(everyQueue().cbegin(), everyQueue().cend(),
                                           [](const PlaybackReports *queue) { return queue->sending(); }); },
                  ms);
}

void PlaybackReports::retire()
{
    m_retired = true;
    // With reports left, sendNext() does the deletion after the last one.
    if (!m_inFlight && m_queue.isEmpty())
        deleteLater();
}
