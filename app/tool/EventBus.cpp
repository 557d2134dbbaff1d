/*
 * Keeps listeners by event type under growing ids and calls them, in order of subscription, from a
 * queued call on the bus's thread. Publishing notes only the ids of the listeners; the queued call
 * then shares ownership of the event until the last one has run.
 */
#include "tool/EventBus.h"

#include <QPointer>
#include <vector>

EventBus &EventBus::instance()
{
    static EventBus bus;
    return bus;
}

Subscription EventBus::subscribeErased(std::type_index type, Listener listener)
{
    const quint64 id = m_nextId++;
    m_listeners[type].emplace(id, std::make_shared<Listener>(std::move(listener)));
    // Finds the entry again by type and id, so cancelling after it is gone does nothing.
    return Subscription([this, type, id] {
        auto it = m_listeners.find(type);
        if (it != m_listeners.end())
            it->second.erase(id);
    });
}

void EventBus::publishErased(std::type_index type, std::shared_ptr<const void> event)
{
    auto it = m_listeners.find(type);
    if (it == m_listeners.end() || it->second.empty())
        return;
    std::vector<quint64> ids;
    for (const auto &entry : it->second)
        ids.push_back(entry.first);
    QMetaObject::invokeMethod(
        this,
        [this, type, ids = std::move(ids), event = std::move(event)] {
            for (quint64 id : ids) {
                // Looked up afresh for each id, since the listener just called may have changed
                // these maps.
                auto listeners = m_listeners.find(type);
                if (listeners == m_listeners.end())
                    return;
                auto listener = listeners->second.find(id);
                if (listener == listeners->second.end())
                    continue; // cancelled since the event was published
                auto keepAlive = listener->second; // the listener may cancel itself
                (*keepAlive)(event.get());
            }
        },
        Qt::QueuedConnection);
}
