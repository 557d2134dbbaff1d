/*
 * Keeps delayed calls in a list and runs them inside advance(), in order of due time and then of
 * registration.
 */
#pragma once
#include "tool/Clock.h"

#include <QPointer>

#include <algorithm>
#include <vector>

// A clock that moves only when the test advances it; delayed calls fall due in time order.
class ManualClock : public Clock
{
public:
    qint64 nowMs() const override { return m_now; }
    void callLater(int ms, QObject *context, std::function<void()> call) override
    {
        m_calls.push_back({m_now + ms, m_sequence++, context, std::move(call)});
    }

    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        for (;;) {
            auto next = std::min_element(m_calls.begin(), m_calls.end(), [](const Call &a, const Call &b) {
                return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
            });
            if (next == m_calls.end() || next->due > end)
                break;
            // Taken out before it runs, because the call may use callLater(), which can reallocate
            // the vector.
            Call call = std::move(*next);
            m_calls.erase(next);
            // Time stops at each due moment: from 1000000, advance(30) runs a call set for 20 ms
            // at 1000020 and ends at 1000030.
            m_now = call.due;
            if (call.context)
                call.call();
        }
        m_now = end;
    }
    int pendingCalls() const { return int(m_calls.size()); }

private:
    struct Call
    {
        qint64 due;
        quint64 sequence;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    qint64 m_now = 1'000'000;
    quint64 m_sequence = 0;
    std::vector<Call> m_calls;
};
