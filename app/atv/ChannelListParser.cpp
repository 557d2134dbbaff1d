#include "atv/ChannelListParser.h"

#include "atv/StreamAddress.h"
#include "tool/Crypto.h"

#include <QHash>
#include <QStringView>

#include <utility>
#include <vector>

namespace {

constexpr QStringView kEncryptedMarker = u"#tm3ut#,";
constexpr QStringView kEntryTag = u"#EXTINF";
constexpr QStringView kGroupAttribute = u"group-title"; // followed by ="
constexpr QStringView kGroupTag = u"#EXTGRP:";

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

// Collects the channels of one run as views into the text; strings are built only once
// at the end.
class Collector
{
public:
    explicit Collector(qsizetype expectedChannels)
    {
        m_channels.reserve(expectedChannels);
        m_urls.reserve(expectedChannels);
        m_byKey.reserve(expectedChannels);
    }

    // Only network streams are addresses (see StreamAddress); a line whose first address is
    // something else adds nothing.
    void add(QStringView group, QStringView name, QStringView url)
    {
        const qsizetype comma = url.indexOf(u',');
        if (!StreamAddress::isNetworkStream(comma < 0 ? url : url.first(comma)))
            return;
        const int urlIndex = int(m_urls.size());
        m_urls.push_back({url, -1});
        // The group is registered even when the address joins a channel of another group
        // through a colliding key; such a group then stays empty.
        const int groupIndex = groupOf(group);
        const ChannelKey key(group, name);
        if (const auto it = m_byKey.constFind(key); it != m_byKey.cend()) {
            Pending &channel = m_channels[*it];
            m_urls[channel.lastUrl].next = urlIndex;
            channel.lastUrl = urlIndex;
            ++channel.urlCount;
            return;
        }
        m_byKey.insert(key, int(m_channels.size()));
        ++m_groups[groupIndex].channelCount;
        m_channels.push_back({name, groupIndex, urlIndex, urlIndex, 1});
    }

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
            channel.urls.reserve(pending.urlCount);
            for (int u = pending.firstUrl; u >= 0; u = m_urls[u].next)
                appendSplitAtCommas(channel.urls, m_urls[u].url);
            group.channels.append(std::move(channel));
        }
        return result;
    }

private:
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

    // The stored form joins addresses with "," and reads them back split at every ",";
    // an address holding a comma is split here already so both forms agree.
    // The first piece was checked by add(); later pieces that are no network stream are
    // dropped.
    static void appendSplitAtCommas(QStringList &urls, QStringView url)
    {
        bool first = true;
        for (qsizetype comma; (comma = url.indexOf(u',')) >= 0; url = url.sliced(comma + 1)) {
            if (std::exchange(first, false) || StreamAddress::isNetworkStream(url.first(comma)))
                urls.append(url.first(comma).toString());
        }
        if (first || StreamAddress::isNetworkStream(url))
            urls.append(url.toString());
    }

    struct Pending
    {
        QStringView name;
        int group;
        int firstUrl;
        int lastUrl;
        int urlCount;
    };
    struct Url
    {
        QStringView url;
        int next; // next address of the same channel, -1 at the end
    };
    struct Group
    {
        QStringView name;
        qsizetype channelCount;
    };

    std::vector<Pending> m_channels;
    std::vector<Url> m_urls;
    std::vector<Group> m_groups;
    QHash<ChannelKey, int> m_byKey;
    QHash<QStringView, int> m_groupByName;
    int m_lastGroup = -1;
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

// The text after the first group-title=" up to the next double quote or the line end;
// found through the "=" so the long line is scanned by the vectorised character search.
// The name matches whole: tvg-group-title or xgroup-title are other attributes.
bool findGroupTitle(QStringView line, QStringView &group)
{
    const qsizetype nameLength = kGroupAttribute.size();
    for (qsizetype eq = line.indexOf(u'=', nameLength); eq >= 0; eq = line.indexOf(u'=', eq + 1)) {
        const qsizetype nameStart = eq - nameLength;
        const bool wholeName = nameStart == 0 || line[nameStart - 1].isSpace() || line[nameStart - 1] == u':';
        if (eq + 1 < line.size() && line[eq + 1] == u'"' && wholeName && line.sliced(nameStart, nameLength) == kGroupAttribute) {
            const qsizetype start = eq + 2;
            const qsizetype quote = line.indexOf(u'"', start);
            group = line.sliced(start, (quote < 0 ? line.size() : quote) - start);
            return true;
        }
    }
    return false;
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
        QStringView url;
        QStringView listedGroup;
        qsizetype next = lineEnd + 1;
        qsizetype nextTag = -1;
        while (next < size) {
            const qsizetype end = endOfLine(text, next);
            const QStringView candidate = text.sliced(next, end - next).trimmed();
            if (!candidate.startsWith(u'#')) {
                url = candidate; // a blank line is no address either
                next = end + 1;
                break;
            }
            if (const qsizetype inner = text.sliced(next, end - next).indexOf(kEntryTag); inner >= 0) {
                nextTag = next + inner;
                break;
            }
            if (candidate.startsWith(kGroupTag))
                listedGroup = candidate.sliced(kGroupTag.size()).trimmed();
            next = end + 1;
        }
        const QStringView line = text.sliced(lineStart, lineEnd - lineStart);
        const QStringView name = cleanName(line.sliced(line.lastIndexOf(u',') + 1));
        QStringView group;
        if (!findGroupTitle(line, group))
            group = listedGroup.isEmpty() ? defaultGroup : listedGroup;
        if (!name.isEmpty() && !url.isEmpty())
            out.add(group, name, url);
        tag = nextTag >= 0 ? nextTag : (next < size ? findEntryTag(text, next) : -1);
    }
}

void parseTextLines(QStringView text, QStringView defaultGroup, Collector &out)
{
    const qsizetype size = text.size();
    for (qsizetype start = 0; start <= size;) {
        const qsizetype end = endOfLine(text, start);
        const QStringView line = text.sliced(start, end - start);
        start = end + 1;

        const qsizetype first = line.indexOf(u',');
        if (first < 0)
            continue;
        const qsizetype second = line.indexOf(u',', first + 1);
        QStringView group = defaultGroup;
        QStringView url;
        if (second < 0) {
            url = line.sliced(first + 1);
        } else if (line.indexOf(u',', second + 1) < 0) {
            group = line.sliced(first + 1, second - first - 1);
            url = line.sliced(second + 1);
        } else {
            continue; // four or more parts: a comma inside the address
        }
        const QStringView name = cleanName(line.first(first));
        url = url.trimmed();
        if (!name.isEmpty() && !url.isEmpty())
            out.add(group.trimmed(), name, url);
    }
}

} // namespace

QList<ChannelList> ChannelListParser::parse(const QString &text, const QString &defaultGroupName)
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
    if (source.isEmpty())
        return {};

    // About one channel per 150 characters in typical lists; only a reservation hint.
    Collector collector(source.size() / 150 + 16);
    if (const qsizetype firstTag = findEntryTag(source, 0); firstTag >= 0)
        parseM3u(source, firstTag, defaultGroupName, collector);
    else
        parseTextLines(source, defaultGroupName, collector);
    return collector.finish();
}

QString ChannelListParser::cleanName(QStringView title)
{
    return ::cleanName(title).toString();
}
