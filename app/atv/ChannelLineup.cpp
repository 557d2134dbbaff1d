#include "atv/ChannelLineup.h"

#include <QHash>
#include <QSet>

ChannelLineup::ChannelLineup(QList<ChannelList> lists, QString favouritesName, const QStringList &favouriteKeys)
    : m_lists(std::move(lists)), m_favouritesName(std::move(favouritesName)), m_favouriteKeys(favouriteKeys)
{
    m_groupStarts.reserve(m_lists.size());
    int before = 0;
    for (const ChannelList &group : std::as_const(m_lists)) {
        m_groupStarts.append(before);
        before += int(group.channels.size());
    }
    buildKeys();
    placeFavourites();
    buildShown();
}

namespace {

// Current keys hold at least two line breaks, which keys of the older forms ("id:" + tvg-id,
// or group + "\n" + name) never do: names and groups are read from single lines.
const QString kKeyMark = QStringLiteral("fav\n");

QString baseKey(const Channel &channel)
{
    return kKeyMark + channel.id + QLatin1Char('\n') + channel.name;
}

} // namespace

void ChannelLineup::buildKeys()
{
    QHash<QString, int> uses;
    m_keys.reserve(m_groupStarts.isEmpty() ? 0 : m_groupStarts.last() + m_lists.last().channels.size());
    for (const ChannelList &group : std::as_const(m_lists)) {
        for (const Channel &channel : group.channels) {
            m_keys.append(baseKey(channel));
            ++uses[m_keys.last()];
        }
    }
    // The parser merges channels of one group and name, so the group tells twins apart.
    for (int g = 0, i = 0; g < m_lists.size(); ++g) {
        for (qsizetype c = 0; c < m_lists[g].channels.size(); ++c, ++i) {
            if (uses.value(m_keys[i]) > 1)
                m_keys[i] += QLatin1Char('\n') + m_lists[g].name;
        }
    }
}

QString ChannelLineup::favouriteKey(ChannelPlace place) const
{
    if (!place.isValid() || place.group >= m_lists.size() || place.channel >= m_lists[place.group].channels.size())
        return {};
    return m_keys[flatIndex(place)];
}

bool ChannelLineup::keyNames(const QString &key, int group, const Channel &channel) const
{
    if (key.startsWith(kKeyMark)) {
        // tvg-id and name; a group it held is gone or no longer needed.
        const QStringView rest = QStringView(key).sliced(kKeyMark.size());
        const qsizetype idEnd = rest.indexOf(u'\n');
        if (idEnd < 0)
            return false;
        const qsizetype nameEnd = rest.indexOf(u'\n', idEnd + 1);
        const QStringView name = rest.sliced(idEnd + 1, (nameEnd < 0 ? rest.size() : nameEnd) - idEnd - 1);
        return rest.first(idEnd) == channel.id && name == channel.name;
    }
    if (key.startsWith(QLatin1String("id:")))
        return !channel.id.isEmpty() && QStringView(key).sliced(3) == channel.id;
    const qsizetype newline = key.indexOf(QLatin1Char('\n'));
    return newline >= 0 && QStringView(key).first(newline) == m_lists[group].name
           && QStringView(key).sliced(newline + 1) == channel.name;
}

void ChannelLineup::placeFavourites()
{
    m_favouritePlaces.clear();
    if (m_favouriteKeys.isEmpty())
        return;
    QHash<QString, ChannelPlace> byKey;
    byKey.reserve(m_keys.size());
    for (int g = 0, i = 0; g < m_lists.size(); ++g) {
        for (int c = 0; c < m_lists[g].channels.size(); ++c, ++i)
            byKey.insert(m_keys[i], {g, c});
    }
    // Keys in the current form first, so that an older key never takes a channel that a
    // current key names.
    QList<ChannelPlace> found(m_favouriteKeys.size());
    QSet<int> held;
    for (qsizetype k = 0; k < m_favouriteKeys.size(); ++k) {
        const ChannelPlace place = byKey.value(m_favouriteKeys[k]);
        if (place.isValid() && !held.contains(flatIndex(place))) {
            found[k] = place;
            held.insert(flatIndex(place));
        }
    }
    // An older key names the first channel it matches, and nothing when another key holds
    // that one; a current key whose twin came or went takes the first twin still free.
    for (qsizetype k = 0; k < m_favouriteKeys.size(); ++k) {
        if (found[k].isValid())
            continue;
        const QString &key = m_favouriteKeys[k];
        const bool older = !key.startsWith(kKeyMark);
        bool done = false;
        for (int g = 0, i = 0; g < m_lists.size() && !done; ++g) {
            const QList<Channel> &channels = m_lists[g].channels;
            for (int c = 0; c < channels.size() && !done; ++c, ++i) {
                if (!keyNames(key, g, channels[c]) || (!older && held.contains(i)))
                    continue;
                done = true;
                if (held.contains(i))
                    continue;
                found[k] = {g, c};
                held.insert(i);
                m_favouriteKeys[k] = m_keys[i];
            }
        }
    }
    // Keys of channels not in the lists are kept: a later reload may bring them back.
    for (const ChannelPlace &place : std::as_const(found)) {
        if (place.isValid())
            m_favouritePlaces.append(place);
    }
}

void ChannelLineup::buildShown()
{
    m_shown.clear();
    if (!m_favouritePlaces.isEmpty()) {
        ChannelList favourites{m_favouritesName, {}};
        for (const ChannelPlace &place : std::as_const(m_favouritePlaces))
            favourites.channels.append(m_lists[place.group].channels[place.channel]);
        m_shown.append(favourites);
    }
    m_shown.append(m_lists);
}

// With favourites shown, group 0 reads m_favouritePlaces and shown group 2 becomes list group 1. A
// position out of range gives an invalid place.
ChannelPlace ChannelLineup::placeOf(int shownGroup, int channel) const
{
    if (showsFavourites()) {
        if (shownGroup == 0)
            return m_favouritePlaces.value(channel);
        --shownGroup;
    }
    if (shownGroup < 0 || shownGroup >= m_lists.size() || channel < 0 || channel >= m_lists[shownGroup].channels.size())
        return {};
    return {shownGroup, channel};
}

// Expects a valid place, and answers with the channel's own group even when it is a favourite too.
QPair<int, int> ChannelLineup::shownAt(ChannelPlace place) const
{
    return {place.group + (showsFavourites() ? 1 : 0), place.channel};
}

int ChannelLineup::numberOf(ChannelPlace place) const
{
    if (!place.isValid() || place.group >= m_lists.size() || place.channel >= m_lists[place.group].channels.size())
        return 0;
    const int listed = m_lists[place.group].channels[place.channel].listedNumber;
    return listed > 0 ? listed : m_groupStarts[place.group] + place.channel + 1;
}

int ChannelLineup::numberAt(int shownGroup, int channel) const
{
    return numberOf(placeOf(shownGroup, channel));
}

// In the favourites group the row is the position among the favourites; in another group it is the
// place's own channel position, provided the group matches.
int ChannelLineup::rowOf(int shownGroup, ChannelPlace place) const
{
    if (!place.isValid())
        return -1;
    if (showsFavourites()) {
        if (shownGroup == 0)
            return int(m_favouritePlaces.indexOf(place));
        --shownGroup;
    }
    return shownGroup == place.group ? place.channel : -1;
}

std::optional<ChannelPlace> ChannelLineup::find(int number) const
{
    if (number <= 0)
        return std::nullopt;
    // A listed number wins over a place number; a walk is quick enough for a key press.
    std::optional<ChannelPlace> byPlace;
    // A place number is only remembered, since a later channel may list the same number. With 5
    // typed, a channel listed as 5 beats an unlisted one in fifth place.
    for (int g = 0; g < m_lists.size(); ++g) {
        const QList<Channel> &channels = m_lists[g].channels;
        for (int c = 0; c < channels.size(); ++c) {
            const int listed = channels[c].listedNumber;
            if (listed == number)
                return ChannelPlace{g, c};
            if (listed == 0 && !byPlace && m_groupStarts[g] + c + 1 == number)
                byPlace = ChannelPlace{g, c};
        }
    }
    return byPlace;
}

bool ChannelLineup::isFavourite(int shownGroup, int channel) const
{
    const ChannelPlace place = placeOf(shownGroup, channel);
    return place.isValid() && m_favouritePlaces.contains(place);
}

bool ChannelLineup::toggleFavourite(int shownGroup, int channel)
{
    const ChannelPlace place = placeOf(shownGroup, channel);
    if (!place.isValid())
        return false;
    const QString &key = m_keys[flatIndex(place)];
    // No walk over the lists: the channel's place is known.
    const qsizetype at = m_favouritePlaces.indexOf(place);
    if (at < 0) {
        m_favouriteKeys.append(key);
        m_favouritePlaces.append(place);
    } else {
        m_favouriteKeys.removeAll(key);
        m_favouritePlaces.removeAt(at);
    }
    buildShown();
    return at < 0;
}
