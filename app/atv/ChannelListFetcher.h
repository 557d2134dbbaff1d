#pragma once
#include "common/ScreenContext.h"
#include "tool/OverlayHold.h"

#include <QObject>
#include <QString>

#include <functional>

class HttpClient;
struct HttpResponse;

// Fetches the text of a channel-list address: the loading overlay is shown while the
// request runs; any failure (no answer, a status other than 200, an empty body, a web page,
// a body past the size limit, a server that stays silent past the time limits) hides it
// and then tells what happened, as a toast or to whoever asked. The result is then "".
class ChannelListFetcher : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &text)>;
    using Report = std::function<void(const QString &failure)>;

    explicit ChannelListFetcher(ScreenContext context, QObject *parent = nullptr);
    // Failures go to report, called just before done.
    explicit ChannelListFetcher(Report report, QObject *parent = nullptr);
    ~ChannelListFetcher() override;

    // A server that never answers must not keep the spinner up for good.
    static constexpr int kConnectTimeoutMs = 15000; // until the request is on its way
    static constexpr int kReceiveTimeoutMs = 20000; // longest silence, the wait for the first byte too
    void setTimeLimits(int connectMs, int receiveMs);
    // Far beyond any real list; the body is held in memory while it arrives.
    static constexpr qint64 kMaxListBytes = 64 * 1024 * 1024;
    void setSizeLimit(qint64 bytes);

    void fetch(const QString &url, Done done);
    // Drops the request in flight without calling back, and hides the overlay it showed.
    void cancel();
    bool pending() const { return m_pending; }

    // The usable text of an answer: the UTF-8 body of a 200 answer, else "".
    static QString textOf(const HttpResponse &response);

private:
    void finish(quint64 fetch, const QString &failure, const QString &text, const Done &done);

    Report m_report;
    HttpClient *m_http;
    bool m_pending = false;
    quint64 m_fetches = 0; // a fetch's answer counts only while it is the latest
    OverlayHold m_overlay;
};
