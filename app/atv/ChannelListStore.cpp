#include "atv/ChannelListStore.h"

#include "tool/Crypto.h"
#include "tool/PrefKeys.h"
#include "tool/Preferences.h"

void ChannelListStore::saveGroups(Preferences &prefs, const QString &keyName, const QList<ChannelList> &groups)
{
    if (groups.isEmpty())
        prefs.remove(keyName);
    else
        prefs.setRaw(keyName, protectGroups(groups));
}

QList<ChannelList> ChannelListStore::loadGroups(const Preferences &prefs, const QString &keyName)
{
    return groupsFromStored(prefs.getRaw(keyName).value_or(QString()));
}

QString ChannelListStore::protectGroups(const QList<ChannelList> &groups)
{
    return aesEncode(ChannelList::listToJsonText(groups));
}

QList<ChannelList> ChannelListStore::groupsFromStored(const QString &stored)
{
    const QString json = stored.isEmpty() ? QString() : aesDecode(stored);
    if (json.isEmpty())
        return {};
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

QList<MyChannelList> ChannelListStore::loadSources(const Preferences &prefs)
{
    const auto array = prefs.getProtectedArray(PrefKeys::cachedMyChannelLists);
    return array ? MyChannelList::listFromJson(*array) : QList<MyChannelList>();
}

void ChannelListStore::saveLoadedList(Preferences &prefs, const QString &protectedGroups, const MyChannelList &source,
                                      const QString &protectedText)
{
    prefs.setRaw(PrefKeys::cachedChannelLists, protectedGroups);
    prefs.remove(PrefKeys::cachedPlayingMenuIndex);
    prefs.remove(PrefKeys::cachedPlayingChannelIndex);
    if (source.isUrlSource()) {
        prefs.setProtected(PrefKeys::cachedUrl, source.url);
        prefs.setRaw(PrefKeys::cachedContent, protectedText);
    } else {
        // File sources are never examined for updates.
        prefs.remove(PrefKeys::cachedUrl);
        prefs.remove(PrefKeys::cachedContent);
    }
}

bool ChannelListStore::acceptReload(Preferences &prefs)
{
    const QString newLists = prefs.getRaw(PrefKeys::cachedNewChannelLists).value_or(QString());
    if (newLists.isEmpty())
        return false;
    // Copied as stored: no need to decrypt what is only moved.
    prefs.setRaw(PrefKeys::cachedChannelLists, newLists);
    prefs.setRaw(PrefKeys::cachedContent, prefs.getRaw(PrefKeys::cachedNewContent).value_or(QString()));
    prefs.remove(PrefKeys::cachedNewChannelLists);
    prefs.remove(PrefKeys::cachedPlayingMenuIndex);
    prefs.remove(PrefKeys::cachedPlayingChannelIndex);
    return true;
}
