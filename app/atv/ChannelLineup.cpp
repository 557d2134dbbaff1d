/*
 * Keeps the loaded groups and the favourites group in step, and translates between what is shown
 * and where a channel really sits. The constructor counts the group starts, finds the favourites
 * and then builds the shown groups. Queries turn a shown position into a ChannelPlace first and
 * work on m_lists from there. A toggle changes the keys and the places together and rebuilds the
 * shown groups, because showsFavourites() decides whether shown group numbers are shifted by one.
 */
#include "atv/ChannelLineup.h"

#include <QHash>

ChannelLineup::ChannelLineup(QList<ChannelList> lists, QString favouritesName, const QStringList &favouriteKeys)
    : m_lists(std::move(lists)), m_favouritesName(std::move(favouritesName)), m_favouriteKeys(favouriteKeys)
{
    // Groups of 3 and 2 channels give the starts 0 and 3, so the second channel of the second
    // group has place number 3 + 1 + 1 = 5.
    m_groupStarts.reserve(m_lists.size());
    int before = 0;
    for (const ChannelList &group : std::as_const(m_lists)) {
        m_groupStarts.append(before);
        before += int(group.channels.size());
    }
    placeFavourites();
    buildShown();
}

// The "id:" prefix and the line break keep the two forms apart: an id "one" gives "id:one", while
// a channel without an id is known by its group and name on two lines.
QString ChannelLineup::favouriteKey(const Channel &channel)
{
    return channel.id.isEmpty() ? channel.group + QLatin1Char('\n') + channel.name : QStringLiteral("id:") + channel.id;
}

void ChannelLineup::placeFavourites()
{
    m_favouritePlaces.clear();
    if (m_favouriteKeys.isEmpty())
        return;
    QHash<QString, ChannelPlace> found;
    for (const QString &key : std::as_const(m_favouriteKeys))
        found.insert(key, {});
    // Counts distinct keys still to be found, so the walk stops as soon as the last one turns up.
    // Where several channels share a key, the first in list order is taken.
    qsizetype left = found.size();
    for (int g = 0; g < m_lists.size() && left > 0; ++g) {
        const QList<Channel> &channels = m_lists[g].channels;
        for (int c = 0; c < channels.size() && left > 0; ++c) {
            const auto it = found.find(favouriteKey(channels[c]));
            if (it != found.end() && !it->isValid()) {
                *it = {g, c};
                --left;
            }
        }
    }
    // Goes by the keys again because the walk found them in list order. A key without a channel is
    // passed over but stays in m_favouriteKeys.
    for (const QString &key : std::as_const(m_favouriteKeys)) {
        if (const ChannelPlace place = found.value(key); place.isValid())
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
    return place.isValid() && m_favouriteKeys.contains(favouriteKey(m_lists[place.group].channels[place.channel]));
}

bool ChannelLineup::toggleFavourite(int shownGroup, int channel)
{
    const ChannelPlace place = placeOf(shownGroup, channel);
    if (!place.isValid())
        return false;
    const QString key = favouriteKey(m_lists[place.group].channels[place.channel]);
    const bool adding = !m_favouriteKeys.contains(key);
    // No walk over the lists: the channel's place is known.
    if (adding) {
        m_favouriteKeys.append(key);
        m_favouritePlaces.append(place);
    } else {
        m_favouriteKeys.removeAll(key);
        // Goes by key, not place, so channels that share the key leave together.
        m_favouritePlaces.removeIf([this, &key](const ChannelPlace &p) {
            return favouriteKey(m_lists[p.group].channels[p.channel]) == key;
        });
    }
    // The first favourite added or the last one removed shifts the other shown groups by one, so
    // shown positions taken before this call no longer hold.
    buildShown();
    return adding;
}
