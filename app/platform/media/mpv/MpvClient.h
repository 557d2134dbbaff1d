#pragma once
#include "platform/media/mpv/MpvCore.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

struct mpv_event;

// The UI-thread side of one mpv core: asynchronous commands and property access with
// replies, and the event drain. mpv's wakeup callback only queues a drain (at most one at a
// time) on the UI thread; replies go to their handlers, every other event to the event
// handler.
class MpvClient : public QObject
{
    Q_OBJECT
public:
    using ReplyHandler = std::function<void(int error, const QVariant &result)>;
    using EventHandler = std::function<void(const mpv_event &event)>;

    explicit MpvClient(EventHandler onEvent, QObject *parent = nullptr);
    ~MpvClient() override;

    bool start(const MpvCore::OptionList &options);
    // Silences the core, stops playback and lets go of it (a video surface may hold it a
    // little longer). Pending reply handlers are dropped.
    void shutdown();
    bool isRunning() const { return bool(m_core); }
    std::shared_ptr<MpvCore> core() const { return m_core; }

    void observe(const char *name, int format);
    void command(const QVariantList &args, ReplyHandler onReply = {});
    void setProperty(const char *name, const QVariant &value, ReplyHandler onReply = {});
    void getProperty(const char *name, ReplyHandler onReply);

private:
    static void wakeup(void *self);
    void drain();
    void dispatch(const mpv_event &event);
    quint64 replyId(ReplyHandler onReply);
    void failLater(ReplyHandler onReply, int error);

    EventHandler m_onEvent;
    std::shared_ptr<MpvCore> m_core;
    std::atomic<bool> m_drainQueued{false};
    QHash<quint64, ReplyHandler> m_replies;
    quint64 m_nextReplyId = 1;
};
