/*
 * Parses a source's text and protects the result, so that a caller can hand the store finished
 * bytes.
 */
#include "atv/PreparedChannelList.h"

#include "atv/ChannelListParser.h"
#include "atv/ChannelListStore.h"

PreparedChannelList PreparedChannelList::from(const QString &url, const QString &text, const QString &defaultGroup,
                                              bool fromAddress)
{
    PreparedChannelList prepared;
    prepared.url = url;
    const auto origin = fromAddress ? StreamAddress::ListOrigin::Downloaded : StreamAddress::ListOrigin::LocalFile;
    const QList<ChannelList> groups = ChannelListParser::parse(text, defaultGroup, &prepared.skipped, origin);
    // Without groups, lists stays empty and parsed() is false, but the url and the skipped count
    // still reach the caller.
    if (groups.isEmpty())
        return prepared;
    prepared.lists = ChannelListStore::protectGroups(groups);
    if (fromAddress)
        prepared.content = ChannelListStore::protectText(text);
    return prepared;
}
