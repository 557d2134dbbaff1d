/*
 * Picks the guide addresses and the guide attributes of each channel out of an M3U list. read goes
 * through the text line by line and fills guideUrls and byName, using attribute for the quoted
 * values; channelsNamed then looks up the channels the caller has.
 */
#include "atv/guide/ListChannelTags.h"

#include "atv/ChannelListParser.h"

#include <cmath>

namespace {
constexpr QStringView kHeaderTag = u"#EXTM3U";
constexpr QStringView kEntryTag = u"#EXTINF";
} // namespace

QString ListChannelTags::attribute(QStringView line, QStringView name)
{
    // The name must stand whole: tvg-id is not the end of x-tvg-id.
    for (qsizetype at = line.indexOf(name); at >= 0; at = line.indexOf(name, at + 1)) {
        const bool wholeName = at == 0 || line[at - 1].isSpace() || line[at - 1] == u':';
        const qsizetype eq = at + name.size();
        // The length check comes first, so that looking for =" cannot run past the end of the
        // line. A rejected hit moves the search on by one character.
        if (!wholeName || eq + 1 >= line.size() || line[eq] != u'=' || line[eq + 1] != u'"')
            continue;
        const qsizetype start = eq + 2;
        const qsizetype quote = line.indexOf(u'"', start);
        // Without a closing quote, the value runs to the end of the line.
        return line.sliced(start, (quote < 0 ? line.size() : quote) - start).trimmed().toString();
    }
    return {};
}

ListChannelTags ListChannelTags::read(QStringView listText)
{
    ListChannelTags tags;
    for (qsizetype start = 0; start < listText.size();) {
        qsizetype end = listText.indexOf(u'\n', start);
        if (end < 0)
            end = listText.size();
        const QStringView line = listText.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.startsWith(kHeaderTag)) {
            // The order decides which address comes first, the one guideUrlFor uses.
            // x-tvg-url="a,b" with url-tvg="b,c" gives a, b, c.
            for (const QStringView name : {QStringView(u"x-tvg-url"), QStringView(u"url-tvg")}) {
                for (const QString &url : attribute(line, name).split(u',', Qt::SkipEmptyParts)) {
                    if (const QString trimmed = url.trimmed(); !trimmed.isEmpty() && !tags.guideUrls.contains(trimmed))
                        tags.guideUrls.append(trimmed);
                }
            }
            continue;
        }
        if (!line.startsWith(kEntryTag))
            continue;
        ListChannel channel;
        // Without a comma, lastIndexOf gives -1 and the whole line is passed on. The first entry
        // of a name wins; later ones are skipped.
        channel.name = ChannelListParser::cleanName(line.sliced(line.lastIndexOf(u',') + 1));
        if (channel.name.isEmpty() || tags.byName.contains(channel.name))
            continue;
        channel.tvgId = attribute(line, u"tvg-id");
        channel.tvgName = attribute(line, u"tvg-name");
        bool ok = false;
        const double shiftHours = attribute(line, u"tvg-shift").toDouble(&ok);
        if (ok && std::isfinite(shiftHours) && std::abs(shiftHours) <= 48)
            channel.shiftMs = std::llround(shiftHours * 3600'000.0);
        tags.byName.insert(channel.name, channel);
    }
    return tags;
}

QList<ListChannel> ListChannelTags::channelsNamed(const QStringList &names) const
{
    QList<ListChannel> channels;
    channels.reserve(names.size());
    // Gives one entry per name, in the order asked for; a name the list has no tags for comes with
    // empty attributes and no shift.
    for (const QString &name : names)
        channels.append(byName.value(name, ListChannel{name, {}, {}, 0}));
    return channels;
}
