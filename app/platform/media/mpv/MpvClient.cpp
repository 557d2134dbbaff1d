/*
 * Carries requests to an mpv core and its events back. Each request with a handler gets an id
 * under which the handler waits in m_replies; mpv returns the id with the reply, and dispatch()
 * uses it to find the handler. Wakeups arrive on mpv's threads and only queue drain(), so handlers
 * run on this object's thread. start() must succeed before requests have any effect.
 */
#include "platform/media/mpv/MpvClient.h"

#include "platform/media/mpv/MpvNode.h"

#include <mpv/client.h>

#include <QPointer>

MpvClient::MpvClient(EventHandler onEvent, QObject *parent)
    : QObject(parent), m_onEvent(std::move(onEvent))
{
}

MpvClient::~MpvClient()
{
    // Waits for a wakeup callback in progress; a drain it queued dies with this object.
    if (m_core)
        mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
}

// When a core is already running, the options are ignored and the call succeeds.
bool MpvClient::start(const MpvCore::OptionList &options)
{
    if (m_core)
        return true;
    m_core = MpvCore::create(options);
    if (!m_core)
        return false;
    mpv_request_log_messages(m_core->handle(), "warn");
    mpv_set_wakeup_callback(m_core->handle(), &MpvClient::wakeup, this);
    return true;
}

void MpvClient::shutdown()
{
    if (!m_core)
        return;
    mpv_handle *handle = m_core->handle();
    // The callback goes first, so no mpv thread calls into this object while the core is let go.
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    const char *stop[] = {"stop", nullptr};
    // The core may outlive this reference, so playback is stopped explicitly. The asynchronous
    // form does not block the caller.
    mpv_command_async(handle, 0, stop);
    m_replies.clear();
    m_core.reset();
}

void MpvClient::wakeup(void *self)
{
    // Called on an mpv thread.
    auto *client = static_cast<MpvClient *>(self);
    // exchange() returns the old value, so of several wakeups before a drain only the first queues
    // one.
    if (!client->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(client, [client] { client->drain(); }, Qt::QueuedConnection);
}

void MpvClient::drain()
{
    // Cleared before the events are read: a wakeup during the loop then queues another drain.
    // Clearing it afterwards could lose that wakeup and leave events unread.
    m_drainQueued = false;
    const std::shared_ptr<MpvCore> core = m_core; // a handler may shut the client down
    const QPointer<MpvClient> guard(this);
    // Checked again after each event, because a handler may delete this client or replace its
    // core. The guard is tested before m_core, so no member of a deleted object is read.
    while (core && guard && m_core == core) {
        // A timeout of 0 returns at once. The event stays valid only until the next mpv_wait_event
        // on this handle, so handlers must copy what they keep.
        mpv_event *event = mpv_wait_event(core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        dispatch(*event);
    }
}

void MpvClient::dispatch(const mpv_event &event)
{
    if (event.event_id != MPV_EVENT_COMMAND_REPLY && event.event_id != MPV_EVENT_SET_PROPERTY_REPLY
        && event.event_id != MPV_EVENT_GET_PROPERTY_REPLY) {
        if (m_onEvent)
            m_onEvent(event);
        return;
    }
    // take() removes the handler before it runs, so it is called once and may itself send new
    // requests. Id 0 is never in the table, so replies nobody asked for end here.
    const ReplyHandler handler = m_replies.take(event.reply_userdata);
    if (!handler)
        return;
    QVariant result;
    if (event.event_id == MPV_EVENT_COMMAND_REPLY && event.data) {
        result = MpvNode::toVariant(static_cast<mpv_event_command *>(event.data)->result);
    } else if (event.event_id == MPV_EVENT_GET_PROPERTY_REPLY && event.data) {
        const auto *property = static_cast<mpv_event_property *>(event.data);
        if (property->format == MPV_FORMAT_NODE)
            result = MpvNode::toVariant(*static_cast<mpv_node *>(property->data));
    }
    // The result is an invalid QVariant for property-set replies and for replies without node
    // data.
    handler(event.error, result);
}

quint64 MpvClient::replyId(ReplyHandler onReply)
{
    // 0 marks a request without a handler; real ids start at 1.
    if (!onReply)
        return 0;
    const quint64 id = m_nextReplyId++;
    m_replies.insert(id, std::move(onReply));
    return id;
}

void MpvClient::observe(const char *name, int format)
{
    // Changes are reported as property events, which go to the event handler and not through
    // m_replies.
    if (m_core)
        mpv_observe_property(m_core->handle(), 0, name, mpv_format(format));
}

void MpvClient::command(const QVariantList &args, ReplyHandler onReply)
{
    // Without a core the request is dropped and onReply is not called.
    if (!m_core)
        return;
    MpvNode node(args);
    // The handler is registered by copy before sending, which leaves onReply intact for
    // failLater().
    const quint64 id = replyId(onReply);
    if (const int rc = mpv_command_node_async(m_core->handle(), id, node.node()); rc < 0) {
        // mpv sends no reply to a request it refused outright, so the entry would stay in the
        // table for good.
        m_replies.remove(id);
        qCWarning(lcEngine) << "command" << args.value(0).toString() << "failed:" << mpv_error_string(rc);
        failLater(std::move(onReply), rc);
    }
}

void MpvClient::setProperty(const char *name, const QVariant &value, ReplyHandler onReply)
{
    if (!m_core)
        return;
    MpvNode node(value);
    const quint64 id = replyId(onReply);
    if (const int rc = mpv_set_property_async(m_core->handle(), id, name, MPV_FORMAT_NODE, node.node());
        rc < 0) {
        m_replies.remove(id);
        qCWarning(lcEngine) << "setting" << name << "failed:" << mpv_error_string(rc);
        failLater(std::move(onReply), rc);
    }
}

void MpvClient::getProperty(const char *name, ReplyHandler onReply)
{
    if (!m_core)
        return;
    const quint64 id = replyId(onReply);
    if (const int rc = mpv_get_property_async(m_core->handle(), id, name, MPV_FORMAT_NODE); rc < 0) {
        m_replies.remove(id);
        failLater(std::move(onReply), rc);
    }
}

void MpvClient::failLater(ReplyHandler onReply, int error)
{
    // Replies never arrive inside the call that asked, nor after a shutdown.
    if (!onReply)
        return;
    // Queued on this object, so the call is dropped if the client is destroyed first; m_core is
    // checked when it runs, not when it is queued.
    QMetaObject::invokeMethod(this, [this, onReply, error] {
        if (m_core)
            onReply(error, {});
    }, Qt::QueuedConnection);
}
