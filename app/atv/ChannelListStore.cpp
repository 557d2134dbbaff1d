/*
 * Moves the Live TV data between its model types and protected text in the preference store.
 * Groups become JSON, then encrypted UTF-8 bytes, and reading runs the same steps backwards; those
 * conversions touch no store, so a worker thread can run them. The loaded list is spread over
 * several keys (groups, source, address, text, playing position) that must change together, which
 * is what saveLoadedList and acceptReload do. Favourites hang on the same state, being filed under
 * whatever source is loaded at the time of the call.
 */
#include "atv/ChannelListStore.h"

#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

#include <QJsonArray>
#include <QJsonObject>

void ChannelListStore::saveGroups(Preferences &prefs, const QString &keyName, const QList<ChannelList> &groups)
{
    if (groups.isEmpty())
        prefs.remove(keyName);
    else
        prefs.setRawUtf8(keyName, protectGroups(groups));
}

QList<ChannelList> ChannelListStore::loadGroups(const Preferences &prefs, const QString &keyName)
{
    return groupsFromStored(prefs.getRawUtf8(keyName).value_or(QByteArray()));
}

QByteArray ChannelListStore::protectGroups(const QList<ChannelList> &groups)
{
    return protectText(ChannelList::listToJsonText(groups));
}

QList<ChannelList> ChannelListStore::groupsFromStored(const QByteArray &stored)
{
    const QString json = textFromStored(stored);
    if (json.isEmpty())
        return {};
    // Text that does not parse ends as an empty list, the same answer as nothing stored, so
    // callers have one failure case to test.
    return ChannelList::listFromJsonText(json).value_or(QList<ChannelList>());
}

void ChannelListStore::saveSources(Preferences &prefs, const QList<MyChannelList> &sources)
{
    // Written by hand rather than through QJsonObject, which would reorder the keys.
    if (sources.isEmpty())
        prefs.remove(PrefKeys::cachedMyChannelLists);
    else
        prefs.setProtected(PrefKeys::cachedMyChannelLists, MyChannelList::listToJsonText(sources));
}

QByteArray ChannelListStore::protectText(const QString &plain)
{
    return aesEncode(plain).toUtf8();
}

QString ChannelListStore::textFromStored(const QByteArray &stored)
{
    return stored.isEmpty() ? QString() : aesDecode(QString::fromUtf8(stored));
}

QList<MyChannelList> ChannelListStore::loadSources(const Preferences &prefs)
{
    const auto array = prefs.getProtectedArray(PrefKeys::cachedMyChannelLists);
    return array ? MyChannelList::listFromJson(*array) : QList<MyChannelList>();
}

void ChannelListStore::saveLoadedList(Preferences &prefs, const QByteArray &protectedGroups, const MyChannelList &source,
                                      const QByteArray &protectedText)
{
    // Both byte arrays arrive already protected, so they go in raw; setProtected is for values
    // still in plain text, such as the address.
    prefs.setRawUtf8(PrefKeys::cachedChannelLists, protectedGroups);
    // The position is a pair of indexes into the former groups; without it the player starts at
    // menu 1, channel 0.
    prefs.remove(PrefKeys::cachedPlayingMenuIndex);
    prefs.remove(PrefKeys::cachedPlayingChannelIndex);
    prefs.setProtected(PrefKeys::cachedLoadedSource, source.url);
    if (source.isUrlSource()) {
        prefs.setProtected(PrefKeys::cachedUrl, source.url);
        prefs.setRawUtf8(PrefKeys::cachedContent, protectedText);
    } else {
        // File sources are never examined for updates.
        prefs.remove(PrefKeys::cachedUrl);
        prefs.remove(PrefKeys::cachedContent);
    }
}

bool ChannelListStore::acceptReload(Preferences &prefs)
{
    // The kept groups are the mark of a pending offer: removing them below makes a second call
    // return false.
    if (!prefs.hasText(PrefKeys::cachedNewChannelLists))
        return false;
    // Copied as stored, inside the store: a large list is neither read back nor decrypted.
    prefs.copyRaw(PrefKeys::cachedNewChannelLists, PrefKeys::cachedChannelLists);
    // The former text must not stay beside the new groups, or the next update check would find the
    // download different again and repeat the offer.
    if (prefs.has(PrefKeys::cachedNewContent))
        prefs.copyRaw(PrefKeys::cachedNewContent, PrefKeys::cachedContent);
    else
        prefs.setRawUtf8(PrefKeys::cachedContent, QByteArray());
    prefs.remove(PrefKeys::cachedNewChannelLists);
    prefs.remove(PrefKeys::cachedPlayingMenuIndex);
    prefs.remove(PrefKeys::cachedPlayingChannelIndex);
    return true;
}

QString ChannelListStore::loadedSource(const Preferences &prefs)
{
    // Lists loaded before the source was recorded: an address source is still known.
    const QString loaded = prefs.getProtected(PrefKeys::cachedLoadedSource);
    return loaded.isEmpty() ? prefs.getProtected(PrefKeys::cachedUrl) : loaded;
}

QStringList ChannelListStore::loadFavourites(const Preferences &prefs)
{
    const QJsonObject all = prefs.getProtectedObject(PrefKeys::cachedFavouriteChannels).value_or(QJsonObject());
    QStringList keys;
    // A source without an entry yields an empty array, hence no keys.
    for (const QJsonValue &key : all.value(loadedSource(prefs)).toArray())
        keys.append(key.toString());
    return keys;
}

void ChannelListStore::saveFavourites(Preferences &prefs, const QStringList &keys)
{
    // The object holds one array per source, so it is read whole and only the loaded list's entry
    // changes; the other lists keep theirs.
    QJsonObject all = prefs.getProtectedObject(PrefKeys::cachedFavouriteChannels).value_or(QJsonObject());
    if (keys.isEmpty())
        all.remove(loadedSource(prefs));
    else
        all.insert(loadedSource(prefs), QJsonArray::fromStringList(keys));
    if (all.isEmpty())
        prefs.remove(PrefKeys::cachedFavouriteChannels);
    else
        prefs.setProtectedObject(PrefKeys::cachedFavouriteChannels, all);
}
