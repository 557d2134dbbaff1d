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
