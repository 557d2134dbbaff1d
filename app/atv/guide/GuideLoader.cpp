/*
 * Runs one pass over the guide inside a store replacement: the reader reports channels to a
 * ChannelMatcher, asks it which programmes matter, and hands those over to be shifted, filtered
 * and added. Once beginReplace has succeeded, the replacement ends in rollback or commitReplace.
 */
#include "atv/guide/GuideLoader.h"

#include "atv/guide/ChannelMatcher.h"
#include "atv/guide/GuideReader.h"

#include <QCoreApplication>
#include <QSet>

GuideLoader::Result GuideLoader::load(QIODevice &guide, const QList<ListChannel> &channels, qint64 nowMs, GuideStore &store,
                                      GuideInfo info)
{
    Result result;
    if (!store.beginReplace()) {
        result.error = QCoreApplication::translate("GuideLoader", "The programme guide could not be stored.");
        return result;
    }
    ChannelMatcher matcher(channels);
    QSet<int> matched;
    const qint64 windowEnd = nowMs + kWindowMs;
    GuideReader reader;
    GuideReader::Handlers handlers;
    handlers.channel = [&matcher](const GuideChannel &channel) { matcher.addGuideChannel(channel); };
    handlers.wants = [&matcher](const QString &id) { return !matcher.listChannelsOf(id).isEmpty(); };
    handlers.programme = [&](const QString &id, const GuideProgramme &programme) {
        for (const int index : matcher.listChannelsOf(id)) {
            const ListChannel &channel = matcher.channels()[index];
            GuideProgramme shifted = programme;
            shifted.startMs += channel.shiftMs;
            // A stop of 0 means none is known and has to stay 0 for the test below.
            if (shifted.stopMs > 0)
                shifted.stopMs += channel.shiftMs;
            // Without a stop, a programme counts as running for 48 h from its start: begun 10 h
            // ago it is kept, begun 48 h ago it is dropped.
            const bool ended = shifted.stopMs > 0 ? shifted.stopMs <= nowMs : shifted.startMs + kWindowMs <= nowMs;
            if (ended || shifted.startMs >= windowEnd)
                continue;
            store.add(channel.name, shifted);
            matched.insert(index);
            ++result.programmes;
        }
    };
    // True also for a guide damaged after its root element, so the programmes read up to there are
    // committed.
    const bool read = reader.read(guide, handlers);
    result.bytes = reader.bytesRead();
    if (!read) {
        store.rollback();
        result.error = reader.errorString();
        return result;
    }
    info.matchedChannels = result.matchedChannels = int(matched.size());
    info.listChannels = int(channels.size());
    if (!store.commitReplace(info)) {
        result.error = QCoreApplication::translate("GuideLoader", "The programme guide could not be stored.");
        return result;
    }
    result.ok = true;
    return result;
}
