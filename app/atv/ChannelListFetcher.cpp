/*
 * Downloads a list and turns it into text for one callback. The response arrives first, a worker
 * decodes it through textOf(), and the result comes back to hide the overlay, show a toast on
 * failure and call done. cancel() raises m_fetches, so text still being decoded is dropped when it
 * returns.
 */
#include "atv/ChannelListFetcher.h"

#include "tool/RunInBackground.h"

#include "platform/http/HttpClient.h"
#include "platform/text/TextDecoding.h"
#include "tool/Toast.h"

ChannelListFetcher::ChannelListFetcher(ScreenContext context, QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_http(new HttpClient({}, this))
{
    setTimeLimits(kConnectTimeoutMs, kReceiveTimeoutMs);
}

void ChannelListFetcher::setTimeLimits(int connectMs, int receiveMs)
{
    m_http->options().connectTimeoutMs = connectMs;
    m_http->options().receiveTimeoutMs = receiveMs;
}

ChannelListFetcher::~ChannelListFetcher()
{
    // m_http is a child object and still exists here, so its requests can be aborted before the
    // members go.
    cancel();
}

// Static, so the worker can run it on its copy of the response without touching the fetcher.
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
    m_http->get(url, this, [this, done = std::move(done)](const HttpResponse &response) {
        // Detecting and decoding megabytes of text would freeze the window: off the UI thread.
        runInBackground(this, [response] { return textOf(response); },
                        [this, done, fetch = m_fetches, readable = response.status == 200 && !response.body.isEmpty()](const QString &text) {
                            if (fetch != m_fetches)
                                return; // cancelled meanwhile
                            m_pending = false;
                            m_overlay.release(); // before any toast
                            if (text.isEmpty() && readable)
                                m_context.toast(tr("File Content Error")); // an answer, but no text we can read
                            else if (text.isEmpty())
                                m_context.toast(tr("Network Error"));
                            // Comes last, when pending() is already false and the overlay
                            // released, so the callback may start another fetch.
                            done(text);
                        });
    });
}

void ChannelListFetcher::cancel()
{
    // Aborting reaches only the HTTP requests; the new count is what discards a response already
    // being decoded.
    ++m_fetches;
    m_http->abortAll();
    m_pending = false;
    m_overlay.release();
}
