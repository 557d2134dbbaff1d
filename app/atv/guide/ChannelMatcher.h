#pragma once
#include "atv/guide/GuideProgramme.h"
#include "atv/guide/ListChannelTags.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// Pairs the channels of the list with those of a guide: by tvg-id against the guide's ids,
// else by tvg-name, else by the channel's name against the guide's display names. Names
// compare without case, and a space equals an underscore.
class ChannelMatcher
{
public:
    explicit ChannelMatcher(QList<ListChannel> channels);

    static QString normalized(QStringView name);

    void addGuideChannel(const GuideChannel &channel);
    // Indexes into channels() of the list channels a guide channel id feeds; empty for none.
    const QList<int> &listChannelsOf(const QString &guideId);
    const QList<ListChannel> &channels() const { return m_channels; }

private:
    void resolve();

    QList<ListChannel> m_channels;
    QHash<QString, QString> m_guideIdByKey; // normalized id → id
    QHash<QString, QString> m_guideIdByName; // normalized display name → id (first wins)
    QHash<QString, QList<int>> m_listByGuideKey; // normalized guide id → list channels
    QHash<QString, QList<int>> m_listByRawId;
    bool m_resolved = false;
};
