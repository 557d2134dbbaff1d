#pragma once
#include "atv/StreamAddress.h"
#include "models/ChannelList.h"

#include <QList>
#include <QString>

// Turns the text of a channel-list source (M3U, "name,address" lines, or either in the
// marked encrypted form) into ordered groups, merging the addresses of a channel that
// appears more than once in its group.
//
// A pure function of its arguments: it keeps no state between calls and never modifies
// the caller's text, so large lists can be parsed on a worker thread.
class ChannelListParser
{
public:
    // Empty result = failure (nothing usable, or an encrypted payload that does not decrypt).
    // defaultGroupName is used for channels that name no group; it depends on the UI language.
    // skipped, when given, receives how many entries gave no channel or address: no name,
    // no address, or one the engine may not open. Local files are channels only in a list
    // that is itself a local file (StreamAddress::mayOpen).
    static QList<ChannelList> parse(const QString &text, const QString &defaultGroupName, int *skipped = nullptr,
                                    StreamAddress::ListOrigin origin = StreamAddress::ListOrigin::Downloaded);
    // A channel's name as the parser keeps it, from the text of its entry's title.
    static QString cleanName(QStringView title);
};
