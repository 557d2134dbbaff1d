#include "atv/ChannelListParser.h"

#include "atv/StreamAddress.h"
#include "tool/Crypto.h"

#include <QHash>
#include <QVarLengthArray>
#include <QStringView>

#include <utility>
#include <vector>

namespace {

constexpr QStringView kEncryptedMarker = u"#tm3ut#,";
constexpr QStringView kEntryTag = u"#EXTINF";
constexpr QStringView kGroupAttribute = u"group-title"; // followed by ="
constexpr QStringView kGroupTag = u"#EXTGRP:";
constexpr QStringView kPlayerOptionTag = u"#EXTVLCOPT:";

// The merge key is group + "-" + name as one text, so "A-B"/"C" and "A"/"B-C" are the
// same channel. It is hashed and compared as that concatenation without building it.
struct ChannelKey
{
    QStringView group;
    QStringView name;
    size_t hash;

    ChannelKey(QStringView g, QStringView n) : group(g), name(n), hash(14695981039346656037ull)
    {
        for (const QChar c : g)
            hash = (hash ^ c.unicode()) * 1099511628211ull;
        hash = (hash ^ u'-') * 1099511628211ull;
        for (const QChar c : n)
            hash = (hash ^ c.unicode()) * 1099511628211ull;
    }

    qsizetype size() const { return group.size() + 1 + name.size(); }
    char16_t at(qsizetype i) const
    {
        if (i < group.size())
            return group[i].unicode();
        return i == group.size() ? u'-' : name[i - group.size() - 1].unicode();
    }

    friend bool operator==(const ChannelKey &a, const ChannelKey &b)
    {
        if (a.hash != b.hash || a.size() != b.size())
            return false;
        if (a.group.size() == b.group.size())
            return a.group == b.group && a.name == b.name;
        for (qsizetype i = 0, n = a.size(); i < n; ++i) {
            if (a.at(i) != b.at(i))
                return false;
        }
        return true;
    }
    friend size_t qHash(const ChannelKey &key, size_t seed) { return key.hash ^ seed; }
};

// What one list entry says about its channel, as views into the text.
struct Entry
{
    QStringView group;
    QStringView name;
    QStringView url; // may hold "|Name=value&…" and further addresses after ","
    QStringView id;
    QStringView tvgName;
    QStringView logo;
    QStringView number;
    ChannelHeaders headers; // from option lines
};

// Collects the channels of one run as views into the text; strings are built only once
// at the end.
class Collector
{
public:
    Collector(qsizetype expectedChannels, StreamAddress::ListOrigin origin) : m_origin(origin)
    {
        m_channels.reserve(expectedChannels);
        m_urls.reserve(expectedChannels);
        m_byKey.reserve(expectedChannels);
    }

    // An entry whose first address the engine may not open (or, from a downloaded list, a
    // local file) adds nothing; it and refused further addresses are counted, so the user
    // can be told.
    void add(const Entry &entry)
    {
        const StreamAddress::WithHeaders split = StreamAddress::split(entry.url);
        ChannelHeaders headers = entry.headers;
        for (const auto &header : split.headers) {
            headers.removeIf([&header](const auto &own) { return own.first.compare(header.first, Qt::CaseInsensitive) == 0; });
            headers.append(header);
        }
        const Addresses addresses = alternatives(split.address);
        if (addresses.first().isEmpty() || !StreamAddress::mayOpen(addresses.first(), m_origin)) {
            ++m_skipped;
            return;
        }
        // The group is registered even when the address joins a channel of another group
        // through a colliding key; such a group then stays empty.
        const int groupIndex = groupOf(entry.group);
        const ChannelKey key(entry.group, entry.name);
        int channelIndex;
        if (const auto it = m_byKey.constFind(key); it != m_byKey.cend()) {
            channelIndex = *it;
        } else {
            channelIndex = int(m_channels.size());
            m_byKey.insert(key, channelIndex);
            ++m_groups[groupIndex].channelCount;
            m_channels.push_back({entry.name, groupIndex, -1, -1, 0, {}, {}, {}, {}});
        }
        Pending &channel = m_channels[channelIndex];
        // The first entry that gives an attribute gives it for the channel.
        fillIfEmpty(channel.id, entry.id);
        fillIfEmpty(channel.tvgName, entry.tvgName);
        fillIfEmpty(channel.logo, entry.logo);
        fillIfEmpty(channel.number, entry.number);
        for (qsizetype i = 0; i < addresses.size(); ++i) {
            if (i == 0 || StreamAddress::mayOpen(addresses[i], m_origin))
                appendUrl(channel, addresses[i], headers);
            else
                ++m_skipped;
        }
    }

    // An entry that names no channel or gives no address.
    void skip() { ++m_skipped; }
    int skipped() const { return m_skipped; }

    QList<ChannelList> finish() const
    {
        QList<ChannelList> result(qsizetype(m_groups.size()));
        for (size_t i = 0; i < m_groups.size(); ++i) {
            result[i].name = m_groups[i].name.toString();
            result[i].channels.reserve(m_groups[i].channelCount);
        }
        for (const Pending &pending : m_channels) {
            ChannelList &group = result[pending.group];
            Channel channel;
            channel.name = pending.name.toString();
            channel.group = group.name; // shared, not copied
            channel.id = pending.id.toString();
            channel.tvgName = pending.tvgName.toString();
            channel.logo = pending.logo.toString();
            channel.listedNumber = Channel::numberFromText(pending.number);
            channel.urls.reserve(pending.urlCount);
            bool anyHeaders = false;
            for (int u = pending.firstUrl; u >= 0; u = m_urls[u].next) {
                channel.urls.append(m_urls[u].url.toString());
                anyHeaders = anyHeaders || !m_urls[u].headers.isEmpty();
            }
            if (anyHeaders) {
                for (int u = pending.firstUrl; u >= 0; u = m_urls[u].next)
                    channel.headers.append(m_urls[u].headers);
            }
            group.channels.append(std::move(channel));
        }
        return result;
    }

private:
    // An entry's addresses: a comma followed by another address separates two; any other
    // comma is part of an address (".../flavorIds/1_a,1_b/...", "...(format=x,audio-only=false)").
    using Addresses = QVarLengthArray<QStringView, 4>; // no allocation per entry
    static Addresses alternatives(QStringView addresses)
    {
        Addresses out;
        for (qsizetype from = 0, start = 0;;) {
            const qsizetype comma = addresses.indexOf(u',', from);
            if (comma < 0) {
                out.append(addresses.sliced(start).trimmed());
                return out;
            }
            from = comma + 1;
            if (StreamAddress::startsAddress(addresses.sliced(from).trimmed())) {
                out.append(addresses.sliced(start, comma - start).trimmed());
                start = from;
            }
        }
    }

    struct Pending
    {
        QStringView name;
        int group;
        int firstUrl;
        int lastUrl;
        int urlCount;
        QStringView id;
        QStringView tvgName;
        QStringView logo;
        QStringView number;
    };
    struct Url
    {
        QStringView url;
        ChannelHeaders headers;
        int next; // next address of the same channel, -1 at the end
    };
    struct Group
    {
        QStringView name;
        qsizetype channelCount;
    };

    static void fillIfEmpty(QStringView &kept, QStringView given)
    {
        if (kept.isEmpty())
            kept = given;
    }

    void appendUrl(Pending &channel, QStringView url, const ChannelHeaders &headers)
    {
        const int index = int(m_urls.size());
        m_urls.push_back({url, headers, -1});
        if (channel.lastUrl >= 0)
            m_urls[channel.lastUrl].next = index;
        else
            channel.firstUrl = index;
        channel.lastUrl = index;
        ++channel.urlCount;
    }

    int groupOf(QStringView name)
    {
        // Lists usually run group by group: check the last group before hashing.
        if (m_lastGroup >= 0 && m_groups[m_lastGroup].name == name)
            return m_lastGroup;
        auto it = m_groupByName.constFind(name);
        if (it == m_groupByName.cend()) {
            it = m_groupByName.insert(name, int(m_groups.size()));
            m_groups.push_back({name, 0});
        }
        return m_lastGroup = *it;
    }

    std::vector<Pending> m_channels;
    std::vector<Url> m_urls;
    std::vector<Group> m_groups;
    QHash<ChannelKey, int> m_byKey;
    QHash<QStringView, int> m_groupByName;
    int m_lastGroup = -1;
    int m_skipped = 0;
    StreamAddress::ListOrigin m_origin;
};

// Cut before the first "#", then "(", then "[" (together: before the first of any of
// them), then trim.
QStringView cleanName(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c == u'#' || c == u'(' || c == u'[') {
            name.truncate(i);
            break;
        }
    }
    return name.trimmed();
}

qsizetype endOfLine(QStringView text, qsizetype from)
{
    const qsizetype end = text.indexOf(u'\n', from);
    return end < 0 ? text.size() : end;
}

qsizetype findEntryTag(QStringView text, qsizetype from)
{
    for (;;) {
        const qsizetype at = text.indexOf(u'#', from);
        if (at < 0 || text.sliced(at).startsWith(kEntryTag))
            return at;
        from = at + 1;
    }
}

// The #EXTINF attributes a channel takes: each the text after its first name=" up to the
// next double quote or the line end. Found through the "=" so the long line is scanned by
// the vectorised character search. Names match whole: tvg-group-title or xgroup-title are
// other attributes than group-title.
struct Attributes
{
    QStringView group;
    bool hasGroup = false;
    QStringView id;
    QStringView tvgName;
    QStringView logo;
    QStringView number;
};

Attributes findAttributes(QStringView line)
{
    Attributes found;
    for (qsizetype eq = line.indexOf(u'='); eq >= 0; eq = line.indexOf(u'=', eq + 1)) {
        if (eq + 1 >= line.size() || line[eq + 1] != u'"')
            continue;
        qsizetype nameStart = eq;
        while (nameStart > 0 && !line[nameStart - 1].isSpace() && line[nameStart - 1] != u':')
            --nameStart;
        const QStringView name = line.sliced(nameStart, eq - nameStart);
        const qsizetype start = eq + 2;
        const qsizetype quote = line.indexOf(u'"', start);
        const QStringView value = line.sliced(start, (quote < 0 ? line.size() : quote) - start);
        if (name == kGroupAttribute) {
            if (!found.hasGroup) {
                found.group = value;
                found.hasGroup = true;
            }
        } else if (name == u"tvg-id") {
            if (found.id.isNull())
                found.id = value.trimmed();
        } else if (name == u"tvg-name") {
            if (found.tvgName.isNull())
                found.tvgName = value.trimmed();
        } else if (name == u"tvg-logo") {
            if (found.logo.isNull())
                found.logo = value.trimmed();
        } else if (name == u"tvg-chno") {
            if (found.number.isNull())
                found.number = value;
        }
    }
    return found;
}

void parseM3u(QStringView text, qsizetype firstTag, QStringView defaultGroup, Collector &out)
{
    const qsizetype size = text.size();
    for (qsizetype tag = firstTag; tag >= 0;) {
        qsizetype lineStart = tag;
        while (lineStart > 0 && text[lineStart - 1] != u'\n')
            --lineStart;
        const qsizetype lineEnd = endOfLine(text, tag);
        // The address is the next line that is not a comment or option line (#EXTVLCOPT,
        // #KODIPROP, #EXTGRP…); a line holding another #EXTINF first means there is none.
        Entry entry;
        QStringView listedGroup;
        qsizetype next = lineEnd + 1;
        qsizetype nextTag = -1;
        while (next < size) {
            const qsizetype end = endOfLine(text, next);
            const QStringView candidate = text.sliced(next, end - next).trimmed();
            if (!candidate.startsWith(u'#')) {
                entry.url = candidate; // a blank line is no address either
                next = end + 1;
                break;
            }
            if (const qsizetype inner = text.sliced(next, end - next).indexOf(kEntryTag); inner >= 0) {
                nextTag = next + inner;
                break;
            }
            if (candidate.startsWith(kGroupTag))
                listedGroup = candidate.sliced(kGroupTag.size()).trimmed();
            else if (candidate.startsWith(kPlayerOptionTag))
                entry.headers.append(StreamAddress::fromPlayerOption(candidate.sliced(kPlayerOptionTag.size())));
            next = end + 1;
        }
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
        entry.name = cleanName(line.sliced(line.lastIndexOf(u',') + 1));
        const Attributes attributes = findAttributes(line);
        entry.group = attributes.hasGroup ? attributes.group : listedGroup.isEmpty() ? defaultGroup : listedGroup;
        entry.id = attributes.id;
        entry.tvgName = attributes.tvgName;
        entry.logo = attributes.logo;
        entry.number = attributes.number;
        if (!entry.name.isEmpty() && !entry.url.isEmpty())
            out.add(entry);
        else
            out.skip();
        tag = nextTag >= 0 ? nextTag : (next < size ? findEntryTag(text, next) : -1);
    }
}

// Text lists are typed by hand as often as exported: a full-width comma separates too.
qsizetype nextSeparator(QStringView line, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u',' || line[i] == u'，')
            return i;
    }
    return -1;
}

// "Name,#genre#" or "Name,#group#": the line names the group of the lines below it.
bool isGroupMark(QStringView part)
{
    part = part.trimmed();
    return part.compare(u"#genre#", Qt::CaseInsensitive) == 0 || part.compare(u"#group#", Qt::CaseInsensitive) == 0;
}

// "name,address", "name,group,address", or a group line. The address begins after the first
// separator that an address follows, so commas inside it (in its path or in a "|" header
// value) stay in it.
void parseTextLines(QStringView text, QStringView defaultGroup, Collector &out)
{
    QStringView group = defaultGroup;
    const qsizetype size = text.size();
    for (qsizetype start = 0; start <= size;) {
        const qsizetype end = endOfLine(text, start);
        const QStringView line = text.sliced(start, end - start);
        start = end + 1;

        // Lines without a separator (blank lines, comments, prose) are no entries.
        const qsizetype first = nextSeparator(line, 0);
        if (first < 0 || line.trimmed().startsWith(u'#'))
            continue;
        if (isGroupMark(line.sliced(first + 1))) {
            const QStringView named = line.first(first).trimmed();
            group = named.isEmpty() ? defaultGroup : named;
            continue;
        }
        qsizetype at = first;
        while (at >= 0 && !StreamAddress::startsAddress(line.sliced(at + 1).trimmed()))
            at = nextSeparator(line, at + 1);
        if (at < 0) {
            out.skip();
            continue;
        }
        Entry entry;
        entry.group = at == first ? group : line.sliced(first + 1, at - first - 1).trimmed();
        entry.url = line.sliced(at + 1).trimmed();
        entry.name = cleanName(line.first(first));
        if (entry.name.isEmpty())
            out.skip();
        else
            out.add(entry);
    }
}

} // namespace

QList<ChannelList> ChannelListParser::parse(const QString &text, const QString &defaultGroupName, int *skipped,
                                            StreamAddress::ListOrigin origin)
{
    // The decrypted payload is a private copy; the caller's text stays as received.
    QString decrypted;
    QStringView source = text;
    if (const qsizetype marker = source.indexOf(kEncryptedMarker); marker >= 0) {
        const qsizetype start = marker + kEncryptedMarker.size();
        const qsizetype next = source.indexOf(kEncryptedMarker, start);
        // Files and HTTP bodies usually end with a line break; it is not part of the payload.
        decrypted = aesDecode(source.sliced(start, (next < 0 ? source.size() : next) - start).trimmed().toString());
        source = decrypted;
    }
    if (skipped)
        *skipped = 0;
    if (source.isEmpty())
        return {};

    // About one channel per 150 characters in typical lists; only a reservation hint.
    Collector collector(source.size() / 150 + 16, origin);
    if (const qsizetype firstTag = findEntryTag(source, 0); firstTag >= 0)
        parseM3u(source, firstTag, defaultGroupName, collector);
    else
        parseTextLines(source, defaultGroupName, collector);
    if (skipped)
        *skipped = collector.skipped();
    return collector.finish();
}

QString ChannelListParser::cleanName(QStringView title)
{
    return ::cleanName(title).toString();
}
