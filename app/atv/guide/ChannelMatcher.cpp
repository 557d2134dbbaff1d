/*
 * Finds the list channels that each guide channel feeds. The constructor files every list channel
 * under several folded keys; addGuideChannel() looks a guide channel up in those indexes, and
 * offer() passes on a list channel only when the new rank is stricter than the one it holds.
 * assign() keeps both directions in step, list channel to guide key and guide key to list
 * channels. listChannelsOf() answers from the declarations added so far.
 */
#include "atv/guide/ChannelMatcher.h"

namespace {

// Longest first: "fhd" also ends in "hd".
const QStringView kQualitySuffixes[] = {u"fhd", u"hd", u"4k", u"高清", u"超清", u"标清"};

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

ChannelMatcher::ChannelMatcher(QList<ListChannel> channels)
    : m_channels(std::move(channels)), m_rank(m_channels.size(), Unmatched), m_guideKey(m_channels.size())
{
    // An empty key is never filed, so a lookup with an empty key, such as relaxedHead() returning
    // nothing, finds no channel.
    const auto index = [this](Rank rank, const QString &key, int channel) {
        if (!key.isEmpty())
            m_byKey[rank][key].append(channel);
    };
    for (int i = 0; i < m_channels.size(); ++i) {
        const ListChannel &channel = m_channels[i];
        const QString tvgId = channel.tvgId.isEmpty() ? QString() : normalized(channel.tvgId);
        index(ById, tvgId, i);
        if (!channel.tvgName.isEmpty()) {
            index(ByTvgName, normalized(channel.tvgName), i);
            index(ByRelaxedTvgName, relaxed(channel.tvgName), i);
        }
        index(ByName, normalized(channel.name), i);
        index(ByRelaxedName, relaxed(channel.name), i);
        index(ByNameHead, relaxedHead(channel.name), i);
        // A tvg-id feeds its channel from the start, at the weakest rank that counts as a match,
        // so a guide channel found by any other key takes over.
        if (!tvgId.isEmpty())
            assign(i, tvgId, ByUndeclaredId);
    }
}

// Inner spaces and hyphens stay: "CCTV_1 " becomes "cctv 1", which still differs from "cctv-1".
QString ChannelMatcher::normalized(QStringView name)
{
    QString key = name.trimmed().toString().toCaseFolded();
    key.replace(u'_', u' ');
    return key;
}

QString ChannelMatcher::relaxed(QStringView name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace() && c != u'-' && c != u'_')
            key += c;
    }
    key = std::move(key).toCaseFolded();
    // Starts over after each cut, since suffixes can be stacked: "cctv1hd高清" → "cctv1hd" →
    // "cctv1". The size check keeps a name that is nothing but a suffix, so "HD" stays "hd" and
    // not empty.
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const QStringView suffix : kQualitySuffixes) {
            if (key.size() > suffix.size() && key.endsWith(suffix)) {
                key.chop(suffix.size());
                stripped = true;
                break;
            }
        }
    }
    return key;
}

QString ChannelMatcher::relaxedHead(QStringView name)
{
    QList<QStringView> words = name.split(u' ', Qt::SkipEmptyParts);
    // The "x" in front is needed because relaxed() never cuts a key down to nothing: "x超清" comes
    // back as "x", while "x综合" stays whole.
    while (!words.isEmpty() && relaxed(u'x' + words.last().toString()) == u"x")
        words.removeLast(); // a quality word of its own: "超清"
    if (words.size() < 2)
        return {};
    // The left-out word describes: it holds no digit and is not Latin (which would more
    // likely be part of the name: "Channel 4 Extra").
    for (const QChar c : words.last()) {
        if (isAsciiDigit(c) || c.unicode() < 0x80)
            return {};
    }
    // "CCTV 5 体育 HD" has lost "HD" by now and leaves out "体育"; "CCTV5" folds to "cctv5" and
    // passes, as it ends in a digit.
    QString head;
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        head += words[i];
    head = relaxed(head);
    return !head.isEmpty() && isAsciiDigit(head.back()) ? head : QString();
}

void ChannelMatcher::addGuideChannel(const GuideChannel &channel)
{
    const QString guideKey = normalized(channel.id);
    offer(m_byKey[ById], guideKey, guideKey, ById);
    for (const QString &display : channel.displayNames) {
        const QString name = normalized(display);
        offer(m_byKey[ByTvgName], name, guideKey, ByTvgName);
        offer(m_byKey[ByName], name, guideKey, ByName);
        const QString loose = relaxed(display);
        offer(m_byKey[ByRelaxedTvgName], loose, guideKey, ByRelaxedTvgName);
        offer(m_byKey[ByRelaxedName], loose, guideKey, ByRelaxedName);
        offer(m_byKey[ByNameHead], loose, guideKey, ByNameHead);
        // The same the other way round: "CCTV-1 综合" in the guide, "CCTV1" in the list.
        const QString head = relaxedHead(display);
        // Searched among the full relaxed names but offered at the weaker ByNameHead, so a
        // shortened guide name cannot displace a full relaxed match.
        offer(m_byKey[ByRelaxedTvgName], head, guideKey, ByNameHead);
        offer(m_byKey[ByRelaxedName], head, guideKey, ByNameHead);
    }
}

void ChannelMatcher::offer(const Index &index, const QString &key, const QString &guideKey, Rank rank)
{
    const auto found = index.constFind(key);
    if (found == index.cend())
        return;
    for (const int channel : *found) {
        if (rank < m_rank[channel])
            assign(channel, guideKey, rank);
    }
}

void ChannelMatcher::assign(int channel, const QString &guideKey, Rank rank)
{
    // Has to come before m_guideKey is overwritten: the old key tells which list still holds the
    // channel.
    if (m_rank[channel] != Unmatched)
        m_listByGuideKey[m_guideKey[channel]].removeOne(channel);
    QList<int> &fed = m_listByGuideKey[guideKey];
    fed.insert(std::lower_bound(fed.begin(), fed.end(), channel), channel);
    m_rank[channel] = rank;
    m_guideKey[channel] = guideKey;
}

// The reference points into the index or to m_none; use it before the next addGuideChannel(),
// which may change or move the list.
const QList<int> &ChannelMatcher::listChannelsOf(const QString &guideId)
{
    auto key = m_guideKeyByRawId.constFind(guideId);
    if (key == m_guideKeyByRawId.cend())
        key = m_guideKeyByRawId.insert(guideId, normalized(guideId));
    const auto fed = m_listByGuideKey.constFind(*key);
    return fed == m_listByGuideKey.cend() ? m_none : *fed;
}
