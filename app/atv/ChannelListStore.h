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
    static void saveGroups(Preferences &prefs, const QString &keyName, const QList<ChannelList> &groups);
    // Empty when nothing is stored or the value does not decrypt or parse.
    static QList<ChannelList> loadGroups(const Preferences &prefs, const QString &keyName);

    // The store-free halves of the two steps above: pure functions, so that very large
    // lists can be protected or read on a worker thread, with only the store access
    // (Preferences::setRaw / getRaw) left on the UI thread.
    static QString protectGroups(const QList<ChannelList> &groups);
    static QList<ChannelList> groupsFromStored(const QString &stored);

    // The sources under "cachedMyChannelLists"; an empty list removes the key.
    static void saveSources(Preferences &prefs, const QList<MyChannelList> &sources);
    static QList<MyChannelList> loadSources(const Preferences &prefs);
};
