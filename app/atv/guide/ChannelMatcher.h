#pragma once
#include "atv/guide/GuideProgramme.h"
#include "atv/guide/ListChannelTags.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// Pairs the channels of the list with those of a guide, strictest first: by tvg-id against
// the guide's ids, by tvg-name, by the channel's name against the guide's display names
// (without case, a space equal to an underscore), then the same names relaxed (see
// relaxed()). A list channel whose tvg-id the guide never declares still takes programmes
// that name that id.
//
// Guide channels are taken one by one, as a guide declares them (some declare each one
// just before its programmes): each is looked up in indexes of the list made once, and a
// list channel moves only to a strictly better match, so the first guide channel of a name
// keeps it.
class ChannelMatcher
{
public:
    explicit ChannelMatcher(QList<ListChannel> channels);

    static QString normalized(QStringView name);
    // Case, spaces, "-" and "_" aside, and without trailing quality suffixes (HD, FHD, 4K,
    // 高清, 超清, 标清): "CCTV-1高清" → "cctv1".
    static QString relaxed(QStringView name);
    // A numbered channel's name with its descriptive word after the number left out:
    // "CCTV-1 综合" → "cctv1". Empty when the name is no such thing ("凤凰 资讯", "Sky
    // Sports 1"), so names that only begin alike do not meet.
    static QString relaxedHead(QStringView name);

    void addGuideChannel(const GuideChannel &channel);
    // Indexes into channels() of the list channels a guide channel id feeds; empty for none.
    const QList<int> &listChannelsOf(const QString &guideId);
    const QList<ListChannel> &channels() const { return m_channels; }

private:
    // Ranks of a match, strictest first.
    enum Rank { ById, ByTvgName, ByName, ByRelaxedTvgName, ByRelaxedName, ByNameHead, ByUndeclaredId, Unmatched };
    using Index = QHash<QString, QList<int>>;

    void offer(const Index &index, const QString &key, const QString &guideKey, Rank rank);
    void assign(int channel, const QString &guideKey, Rank rank);

    QList<ListChannel> m_channels;
    Index m_byKey[ByUndeclaredId]; // per rank: the list channels a key of that rank names
    QList<Rank> m_rank;
    QList<QString> m_guideKey; // normalized guide id each list channel is fed from
    Index m_listByGuideKey; // normalized guide id → list channels
    QHash<QString, QString> m_guideKeyByRawId; // every programme asks: the folded id is kept
    const QList<int> m_none;
};
