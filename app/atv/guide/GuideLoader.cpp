/*
 * Merges guides into one replacement of the stored guide. The order is begin(), read() once per
 * guide with the preferred one first, then commit(). Each read() has its own matcher and its own
 * part in the store, while m_fedBy carries over from guide to guide and settles which one feeds a
 * channel. A loader destroyed before commit() rolls the replacement back.
 */
#include "atv/guide/GuideLoader.h"

#include "atv/guide/ChannelMatcher.h"
#include "atv/guide/GuideReader.h"

#include <QCoreApplication>

namespace {
QString notStored()
{
    return QCoreApplication::translate("GuideLoader", "The programme guide could not be stored.");
}
} // namespace

GuideLoader::GuideLoader(QList<ListChannel> channels, qint64 nowMs, GuideStore &store)
    : m_channels(std::move(channels)), m_nowMs(nowMs), m_store(store), m_fedBy(m_channels.size(), 0)
{
}

GuideLoader::~GuideLoader()
{
    abandon();
}

void GuideLoader::abandon()
{
    if (m_open)
        m_store.rollback();
    m_open = false;
}

bool GuideLoader::begin()
{
    m_open = m_store.beginReplace();
    return m_open;
}

GuideLoader::Result GuideLoader::read(QIODevice &guide)
{
    Result result;
    if (!m_open || !m_store.beginPart()) {
        result.error = notStored();
        return result;
    }
    // Numbers start at 1, which leaves 0 in m_fedBy to mean "none yet".
    const int current = ++m_guides;
    ChannelMatcher matcher(m_channels);
    const qint64 windowEnd = m_nowMs + kWindowMs;
    // A channel an earlier guide feeds takes nothing from this one.
    const auto open = [this, current](int index) { return m_fedBy[index] == 0 || m_fedBy[index] == current; };
    GuideReader reader;
    GuideReader::Handlers handlers;
    handlers.channel = [&matcher](const GuideChannel &channel) { matcher.addGuideChannel(channel); };
    // Asked at the start of a programme, so the reader collects no texts for one that no channel
    // can take.
    handlers.wants = [&](const QString &id) {
        const QList<int> &fed = matcher.listChannelsOf(id);
        return std::any_of(fed.cbegin(), fed.cend(), open);
    };
    handlers.programme = [&](const QString &id, const GuideProgramme &programme) {
        for (const int index : matcher.listChannelsOf(id)) {
            if (!open(index))
                continue;
            const ListChannel &channel = m_channels[index];
            // Shifted on a copy, since one guide id can feed several list channels with different
            // shifts. A stop of 0 means unknown and must stay 0.
            GuideProgramme shifted = programme;
            shifted.startMs += channel.shiftMs;
            if (shifted.stopMs > 0)
                shifted.stopMs += channel.shiftMs;
            // At 12:00, a 10:00–11:30 programme shifted by +1 h runs 11:00–12:30 and is kept;
            // unshifted it has ended. Without a stop it counts as ended 48 h after its start.
            const bool ended = shifted.stopMs > 0 ? shifted.stopMs <= m_nowMs : shifted.startMs + kWindowMs <= m_nowMs;
            if (ended || shifted.startMs >= windowEnd)
                continue;
            m_store.add(channel.name, shifted);
            // Claimed only when a programme is stored: a guide that declares the channel but has
            // nothing in the window leaves it to a later guide.
            if (m_fedBy[index] == 0) {
                m_fedBy[index] = current;
                ++m_fedCount;
            }
            ++result.programmes;
        }
    };
    const bool read = reader.read(guide, handlers);
    result.bytes = reader.bytesRead();
    if (!read) {
        m_store.dropPart();
        // Channels this guide had claimed are free again for the next one; claims of earlier
        // guides stay.
        for (int &fedBy : m_fedBy) {
            if (fedBy == current) {
                fedBy = 0;
                --m_fedCount;
            }
        }
        result.error = reader.errorString();
        result.programmes = 0;
        return result;
    }
    m_store.keepPart();
    result.matchedChannels = int(std::count(m_fedBy.cbegin(), m_fedBy.cend(), current));
    result.ok = true;
    return result;
}

GuideLoader::Result GuideLoader::commit(GuideInfo info)
{
    Result result;
    if (!m_open) {
        result.error = notStored();
        return result;
    }
    // Cleared before the store commits, so the destructor does not roll back afterwards and a
    // second commit() fails.
    m_open = false;
    info.matchedChannels = result.matchedChannels = int(m_fedCount);
    info.listChannels = int(m_channels.size());
    if (!m_store.commitReplace(info)) {
        result.error = notStored();
        return result;
    }
    result.ok = true;
    return result;
}

GuideLoader::Result GuideLoader::load(QIODevice &guide, const QList<ListChannel> &channels, qint64 nowMs, GuideStore &store,
                                      GuideInfo info)
{
    GuideLoader loader(channels, nowMs, store);
    if (!loader.begin())
        return {false, notStored()};
    Result result = loader.read(guide);
    if (!result.ok)
        return result;
    info.addresses = 1;
    // Only ok and error come from the commit; the programme and byte counts are those of read().
    const Result stored = loader.commit(info);
    result.ok = stored.ok;
    result.error = stored.error;
    return result;
}
