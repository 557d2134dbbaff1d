#pragma once
#include "models/ChannelList.h"
#include "models/MyChannelList.h"

#include <QList>
#include <QString>

class Preferences;

// The Live TV values of the preference store, all protected JSON.
class ChannelListStore
{
public:
    // Parsed groups under "cachedChannelLists" or "cachedNewChannelLists". An empty list
    // removes the key rather than storing "[]".
    // The address or file path of the source whose list is loaded; empty when unknown.
    static QString loadedSource(const Preferences &prefs);
    static void saveGroups(Preferences &prefs, const QString &keyName, const QList<ChannelList> &groups);
    // Empty when nothing is stored or the value does not decrypt or parse.
    static QList<ChannelList> loadGroups(const Preferences &prefs, const QString &keyName);

    // The store-free halves of the two steps above: pure functions, so that very large
    // lists can be protected or read on a worker thread, with only the store access
    // (Preferences::setRawUtf8 / getRawUtf8, which share rather than convert) left on the
    // UI thread.
    static QByteArray protectGroups(const QList<ChannelList> &groups);
    static QList<ChannelList> groupsFromStored(const QByteArray &stored);
    // Protected text in its stored form, and back.
    static QByteArray protectText(const QString &plain);
    static QString textFromStored(const QByteArray &stored);

    // The sources under "cachedMyChannelLists"; an empty list removes the key.
    static void saveSources(Preferences &prefs, const QList<MyChannelList> &sources);
    static QList<MyChannelList> loadSources(const Preferences &prefs);

    // A list the user loaded becomes the one played: its protected groups (from
    // protectGroups), and for an address source the address and protected text kept for the
    // update check; the playing position starts over.
    static void saveLoadedList(Preferences &prefs, const QByteArray &protectedGroups, const MyChannelList &source,
                               const QByteArray &protectedText);
    // The user accepted the reload offer: the kept lists and text become the loaded ones and
    // the playing position starts over. False when nothing was kept.
    static bool acceptReload(Preferences &prefs);

    // The favourite channels' keys of the loaded list, kept per list under
    // "cachedFavouriteChannels"; a list without any leaves no entry.
    static QStringList loadFavourites(const Preferences &prefs);
    static void saveFavourites(Preferences &prefs, const QStringList &keys);
};
