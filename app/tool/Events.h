#pragma once
#include "models/NetworkFolder.h"

#include <QString>

// The notifications that cross screens. Delivered by EventBus.
struct ChannelListsChangedEvent
{
};

struct ChangChannelEvent
{
    int channelIndex = 0; // position in its group, from 0
    int menuIndex = 1;    // group position in the channel menu, from 1
};

// The chosen source of an open section changed (SourceDirectory publishes both).
struct MovieLineChangeEvent
{
    NetworkFolder folder;
};

struct MusicLineChangeEvent
{
    NetworkFolder folder;
};

struct SelectNetworkFolderEvent
{
    QString path;
    QString name;
};

struct MediaMovieSortEvent
{
    QString sort; // "1", "2" or "3"
};

struct MovieHomeTabFocusEvent
{
};

// The HDMI-CEC settings were changed: the link follows them.
struct CecSettingsChangedEvent
{
};
