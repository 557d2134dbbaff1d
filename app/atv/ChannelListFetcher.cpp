/*
 * Downloads an address and passes its decoded text to the caller, or "" after reporting why there
 * is none. An answer is checked first, then decoded in the background, and ends in finish(). Both
 * fetch() and cancel() raise m_fetches, so a result that arrives late from either stage is dropped
 * without calling back.
 */
#include "atv/ChannelListFetcher.h"

#include "tool/RunInBackground.h"

#include "platform/http/FailureText.h"
#include "platform/http/HttpClient.h"
#include "platform/text/TextDecoding.h"
#include "tool/Toast.h"

ChannelListFetcher::ChannelListFetcher(ScreenContext context, QObject *parent)
    : ChannelListFetcher([context = std::move(context)](const QString &failure) { context.toast(failure); }, parent)
{
}

ChannelListFetcher::ChannelListFetcher(Report report, QObject *parent)
    : QObject(parent), m_report(std::move(report)), m_http(new HttpClient({}, this))
{
    setTimeLimits(kConnectTimeoutMs, kReceiveTimeoutMs);
    setSizeLimit(kMaxListBytes);
}

void ChannelListFetcher::setSizeLimit(qint64 bytes)
{
    m_http->options().maxBodyBytes = bytes;
}

void ChannelListFetcher::setTimeLimits(int connectMs, int receiveMs)
{
    m_http->options().connectTimeoutMs = connectMs;
    m_http->options().receiveTimeoutMs = receiveMs;
}

ChannelListFetcher::~ChannelListFetcher()
{
    cancel();
}

QString ChannelListFetcher::textOf(const HttpResponse &response)
{
    if (!response.errorText.isEmpty() || response.status != 200)
        return {};
    return TextDecoding::decode(response.body).value_or(QString());
}

void ChannelListFetcher::fetch(const QString &url, Done done)
{
    ++m_fetches;
    m_pending = true;
    m_overlay.show();
    // The number is captured after it was raised and goes through both stages. If fetch 1 is still
    // decoding when fetch 2 starts, finish() compares 1 with 2 and ignores the older text.
    m_http->get(url, this, [this, done = std::move(done), fetch = m_fetches](const HttpResponse &response) {
        QString failure;
        if (!response.errorText.isEmpty() || response.status != 200 || response.body.isEmpty())
            failure = FailureText::of(response, FailureText::Wanted::ChannelList);
        else if (FailureText::isWebPage(response))
            failure = FailureText::webPage(FailureText::Wanted::ChannelList);
        if (!failure.isEmpty()) {
            finish(fetch, failure, {}, done);
            return;
        }
        // Detecting and decoding megabytes of text would freeze the window: off the UI thread.
        runInBackground(this, [response] { return textOf(response); }, [this, done, fetch](const QString &text) {
            // An answer, but no text we can read.
            finish(fetch, text.isEmpty() ? tr("File Content Error") : QString(), text, done);
        });
    });
}

void ChannelListFetcher::finish(quint64 fetch, const QString &failure, const QString &text, const Done &done)
{
    if (fetch != m_fetches)
        return; // cancelled meanwhile
    m_pending = false;
    m_overlay.release(); // before any toast
    if (!failure.isEmpty() && m_report)
        m_report(failure);
    // Comes last, with the pending flag and the overlay already cleared, so that done may start
    // another fetch.
    done(text);
}

void ChannelListFetcher::cancel()
{
    // Aborting the request does not stop a decode already under way; raising the number makes
    // finish() ignore its result.
    ++m_fetches;
    m_http->abortAll();
    m_pending = false;
    m_overlay.release();
}
