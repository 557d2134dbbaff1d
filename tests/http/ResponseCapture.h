#pragma once
#include "platform/http/HttpClient.h"

#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <memory>

// Collects the responses handed to HttpClient callbacks; the callback stays valid even if
// the capture goes away first. wait() runs an event loop that ends with the first response
// (a polling wait would starve large uploads, which Qt feeds from this thread).
class ResponseCapture
{
public:
    HttpClient::Callback callback() const
    {
        return [state = m_state](const HttpResponse &r) {
            state->responses.append(r);
            if (state->loop)
                state->loop->quit();
        };
    }
    bool wait(int timeoutMs = 15000) const
    {
        if (m_state->responses.isEmpty()) {
            QEventLoop loop;
            m_state->loop = &loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_state->loop = nullptr;
        }
        return !m_state->responses.isEmpty();
    }
    int count() const { return int(m_state->responses.size()); }
    const HttpResponse &response() const { return m_state->responses.first(); }

private:
    struct State
    {
        QList<HttpResponse> responses;
        QEventLoop *loop = nullptr;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
