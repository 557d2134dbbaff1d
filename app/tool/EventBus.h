#pragma once
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

// Cancels its subscription when destroyed; screens keep these as members.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription &&other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        cancel();
        m_cancel = std::exchange(other.m_cancel, {});
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }
    void cancel()
    {
        if (m_cancel)
            std::exchange(m_cancel, {})();
    }

private:
    std::function<void()> m_cancel;
};

// Process-wide broadcast of typed events. Delivery is queued to the event loop, never
// inside publish(); it goes to the listeners subscribed when the event was published
// (and still subscribed at delivery), so an event nobody listens to is lost.
class EventBus : public QObject
{
public:
    static EventBus &instance();

    template <typename Event>
    [[nodiscard]] Subscription subscribe(std::function<void(const Event &)> listener)
    {
        return subscribeErased(typeid(Event), [listener = std::move(listener)](const void *event) {
            listener(*static_cast<const Event *>(event));
        });
    }

    template <typename Event>
    void publish(Event event)
    {
        auto shared = std::make_shared<Event>(std::move(event));
        publishErased(typeid(Event), std::shared_ptr<const void>(shared, shared.get()));
    }

private:
    using Listener = std::function<void(const void *)>;
    Subscription subscribeErased(std::type_index type, Listener listener);
    void publishErased(std::type_index type, std::shared_ptr<const void> event);

    std::unordered_map<std::type_index, std::map<quint64, std::shared_ptr<Listener>>> m_listeners;
    quint64 m_nextId = 1;
};

inline EventBus &eventBus()
{
    return EventBus::instance();
}
