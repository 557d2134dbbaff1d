/*
 * Wraps a read-only GuideStore and answers with empty values while it is not open, so callers need
 * no check. showChannel sets the channel whose now and next are pushed into the shown object, and
 * a timer chain repeats that look-up.
 */
#include "atv/guide/ChannelGuide.h"

#include "tool/Clock.h"

ChannelGuide::ChannelGuide(Clock &clock, QString storePath, QObject *parent)
    : QObject(parent), m_clock(clock), m_storePath(std::move(storePath)), m_shown(new GuideNowNext(this))
{
    reload();
}

ChannelGuide::~ChannelGuide() = default;

void ChannelGuide::reload()
{
    // The new store must be in place before shown is refreshed and reloaded is emitted, as
    // listeners that ask again read through m_store.
    m_store = std::make_unique<GuideStore>(m_storePath, GuideStore::Access::ReadOnly);
    if (!m_shownChannel.isEmpty())
        m_shown->show(lookUp(m_shownChannel), nowMs());
    Q_EMIT reloaded();
}

qint64 ChannelGuide::nowMs() const
{
    return m_clock.nowMs();
}

NowNext ChannelGuide::lookUp(const QString &name) const
{
    return m_store->isOpen() ? m_store->nowNext(name, nowMs()) : NowNext{};
}

bool ChannelGuide::hasChannel(const QString &name) const
{
    return m_store->isOpen() && m_store->hasChannel(name);
}

bool ChannelGuide::isEmpty() const
{
    return !m_store->isOpen() || m_store->info().fetchedAtMs == 0;
}

GuideInfo ChannelGuide::info() const
{
    return m_store->isOpen() ? m_store->info() : GuideInfo{};
}

QList<GuideProgramme> ChannelGuide::programmes(const QString &name, qint64 fromMs, qint64 toMs) const
{
    return m_store->isOpen() ? m_store->programmes(name, fromMs, toMs) : QList<GuideProgramme>{};
}

void ChannelGuide::showChannel(const QString &name)
{
    m_shownChannel = name;
    m_shown->show(lookUp(name), nowMs());
    // Each tick arms the next, so the chain is started once; a later channel change just alters
    // what it looks up.
    if (!m_ticking) {
        m_ticking = true;
        m_clock.callLater(kTickMs, this, [this] { tick(); });
    }
}

void ChannelGuide::tick()
{
    m_shown->show(lookUp(m_shownChannel), nowMs());
    m_clock.callLater(kTickMs, this, [this] { tick(); });
}
