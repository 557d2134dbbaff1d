#pragma once
#include "models/ChannelList.h"

#include <QStringList>

// One line per result, so table rows state whole results:
//   Group{Name=url1|url2; Other=url} NextGroup{}
// A channel whose own group differs from the group holding it is marked "@group".
inline QString groupsText(const QList<ChannelList> &groups)
{
    QStringList parts;
    for (const ChannelList &group : groups) {
        QStringList channels;
        for (const Channel &channel : group.channels) {
            QString text = channel.name;
            if (channel.group != group.name)
                text += QLatin1Char('@') + channel.group;
            channels.append(text + QLatin1Char('=') + channel.urls.join(QLatin1Char('|')));
        }
        parts.append(group.name + QLatin1Char('{') + channels.join(QLatin1String("; ")) + QLatin1Char('}'));
    }
    return parts.join(QLatin1Char(' '));
}
