#pragma once
#include "models/NetworkFolder.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// A player's start, progress and stop reports became settled: the stop report of `itemId`
// was answered or failed. The server's resume points are current from then on.
struct PlaybackStoppedEvent
{
    QString itemId;
};

// The playback reports of one player, sent one at a time in the order given, each with a
// time limit, over connections of their own: a server that takes reports and never answers
// holds up only the later reports, never a page or the next title's playback information.
// It outlives its player until what was queued has settled (a stop report is sent whole),
// and the program's end waits for every queue still sending, its player open or gone.
class PlaybackReports : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Start, Progress, Stop };
    static constexpr int kLimitMs = 10000;

    explicit PlaybackReports(const NetworkFolder &folder, QObject *parent = nullptr);
    ~PlaybackReports() override;

    // `settled` runs once the server answered or the report failed.
    void send(Kind kind, const QByteArray &body, std::function<void()> settled = {});
    // Runs events until everything queued has settled or `ms` passed; true when settled.
    // For the program's end, when no event loop will run again.
    bool settleWithin(int ms);
    // The same for every queue there is, together: for the program's end.
    static bool settleAllWithin(int ms);
    // Goes once everything queued has settled.
    void retire();

    static QString path(Kind kind);

private:
    struct Report
    {
        Kind kind;
        QByteArray body;
        std::function<void()> settled;
    };
    void sendNext();
    void finished();
    bool sending() const;
    static bool settle(const std::function<bool()> &settled, int ms);

    NetworkFolder m_folder;
    QNetworkAccessManager *m_manager;
    QList<Report> m_queue;
    QPointer<QNetworkReply> m_inFlight;
    std::function<void()> m_inFlightSettled;
    Kind m_inFlightKind = Kind::Start;
    bool m_retired = false;
};
