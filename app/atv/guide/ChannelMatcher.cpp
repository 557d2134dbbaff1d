#include "atv/guide/ChannelMatcher.h"

ChannelMatcher::ChannelMatcher(QList<ListChannel> channels) : m_channels(std::move(channels)) {}

QString ChannelMatcher::normalized(QStringView name)
{
    QString key = name.trimmed().toString().toCaseFolded();
    key.replace(u'_', u' ');
    return key;
}

void ChannelMatcher::addGuideChannel(const GuideChannel &channel)
{
    m_guideIdByKey.insert(normalized(channel.id), channel.id);
    for (const QString &display : channel.displayNames) {
        const QString key = normalized(display);
        if (!m_guideIdByName.contains(key))
            m_guideIdByName.insert(key, channel.id);
    }
    m_resolved = false;
}

const QList<int> &ChannelMatcher::listChannelsOf(const QString &guideId)
{
    if (!m_resolved)
        resolve();
    // Every programme asks: the answer per id as written is kept, not folded each time.
    auto cached = m_listByRawId.constFind(guideId);
    if (cached == m_listByRawId.cend())
        cached = m_listByRawId.insert(guideId, m_listByGuideKey.value(normalized(guideId)));
    return *cached;
}

// A programme may name a channel the guide never declared: a tvg-id then still matches
// it by id, which is why an unresolved tvg-id is kept as the key.
void ChannelMatcher::resolve()
{
    m_listByGuideKey.clear();
    m_listByRawId.clear();
    for (int i = 0; i < m_channels.size(); ++i) {
        const ListChannel &channel = m_channels[i];
        QString key;
        if (!channel.tvgId.isEmpty() && m_guideIdByKey.contains(normalized(channel.tvgId)))
            key = normalized(channel.tvgId);
        else if (const QString id = m_guideIdByName.value(normalized(channel.tvgName)); !channel.tvgName.isEmpty() && !id.isEmpty())
            key = normalized(id);
        else if (const QString byName = m_guideIdByName.value(normalized(channel.name)); !byName.isEmpty())
            key = normalized(byName);
        else if (!channel.tvgId.isEmpty())
            key = normalized(channel.tvgId);
        if (!key.isEmpty())
            m_listByGuideKey[key].append(i);
    }
    m_resolved = true;
}
