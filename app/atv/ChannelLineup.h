#pragma once
#include "models/ChannelList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A channel's place in the loaded lists: group and channel positions from 0.
struct ChannelPlace
{
    int group = -1;
    int channel = -1;
    bool isValid() const { return group >= 0 && channel >= 0; }
    bool operator==(const ChannelPlace &) const = default;
};

// The loaded lists as the player and its menu show them: the favourites first as a group of
// their own when there are any, then the list's groups. Every channel has a number, the
// list's tvg-chno when given, else its place in the list counted from 1. Cheap to copy.
class ChannelLineup
{
public:
    ChannelLineup() = default;
    // Numbering walks every channel once: build large lists off the UI thread.
    explicit ChannelLineup(QList<ChannelList> lists, QString favouritesName = {}, const QStringList &favouriteKeys = {});

    const QList<ChannelList> &lists() const { return m_lists; }
    // The groups shown, favourites first when there are any.
    const QList<ChannelList> &shownGroups() const { return m_shown; }
    bool showsFavourites() const { return !m_favouritePlaces.isEmpty(); }
    const QStringList &favouriteKeys() const { return m_favouriteKeys; }

    // Shown positions (group from 0) to places in the lists and back; a favourite maps to
    // its place in its own group.
    ChannelPlace placeOf(int shownGroup, int channel) const;
    QPair<int, int> shownAt(ChannelPlace place) const;
    int numberAt(int shownGroup, int channel) const;
    // The row of shown group `shownGroup` that holds the channel at `place`; -1 when none.
    int rowOf(int shownGroup, ChannelPlace place) const;
    int numberOf(ChannelPlace place) const;
    // The first channel with this number.
    std::optional<ChannelPlace> find(int number) const;

    // Favourites are known by tvg-id and name, so they outlive a reload that reorders the
    // list or renames a group; variants that share a tvg-id (SD, HD, backup) differ by name.
    // A channel whose tvg-id and name another channel of the list also has (one listed in
    // two groups) adds its group, so no two channels of a list share a key. Keys stored in
    // an older form (tvg-id alone, else group and name), or whose channel gained or lost such
    // a twin, find the first channel they match that no other key holds, and are rewritten.
    QString favouriteKey(ChannelPlace place) const;
    bool isFavourite(int shownGroup, int channel) const;
    // Adds or removes the channel; true when it is a favourite now.
    bool toggleFavourite(int shownGroup, int channel);

private:
    void buildKeys();
    void placeFavourites();
    void buildShown();
    int flatIndex(ChannelPlace place) const { return m_groupStarts[place.group] + place.channel; }
    // Whether a stored key that is not a channel's current key names this channel.
    bool keyNames(const QString &key, int group, const Channel &channel) const;

    QList<ChannelList> m_lists;
    QList<int> m_groupStarts; // channels before each group: the place numbers
    QStringList m_keys;       // every channel's favourite key, in list order
    QString m_favouritesName;
    QStringList m_favouriteKeys;           // in the order they were added
    QList<ChannelPlace> m_favouritePlaces; // the favourites found in the lists, in that order
    QList<ChannelList> m_shown;
};
