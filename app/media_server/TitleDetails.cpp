/*
 * Turns parts of a media server's JSON answer into the app's own records and converts between
 * ticks and milliseconds. The functions share no state; readPeople writes into the caller's Item
 * and the others return their result. JSON of an unexpected type is no error: Qt's conversions
 * then give an empty or zero value.
 */
#include "media_server/TitleDetails.h"

#include "media_server/ServerPaths.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <limits>

namespace TitleDetails {

QString joined(const QJsonValue &list)
{
    QStringList texts;
    // An element that is not a string still adds an empty text, so ["a", 5, "b"] gives "a,,b".
    for (const QJsonValue &value : list.toArray())
        texts.append(value.toString());
    return texts.join(QLatin1Char(','));
}

void readPeople(const QJsonValue &people, Item &into)
{
    constexpr int kMostPeople = 8;
    into.people.clear();
    QString director;
    QString actors;
    for (const QJsonValue &value : people.toArray()) {
        const QJsonObject person = value.toObject();
        if (!person.contains(QLatin1String("Name")) || !person.contains(QLatin1String("Type"))
            || !person.contains(QLatin1String("PrimaryImageTag")))
            continue;
        const People record{person.value(QLatin1String("Id")).toString(), person.value(QLatin1String("Name")).toString(),
                            person.value(QLatin1String("Type")).toString(),
                            person.value(QLatin1String("PrimaryImageTag")).toString()};
        // The limit holds for the stored list alone; the loop runs on, so a director who comes
        // ninth is still found.
        if (into.people.size() < kMostPeople)
            into.people.append(record);
        if (record.type == QLatin1String("Director") && director.isEmpty()) {
            director = record.name;
            continue;
        }
        // The comma in actors serves as the count: "A" has none, so the next name makes "A,B", and
        // then the test fails.
        if (record.type == QLatin1String("Actor") && !actors.contains(QLatin1Char(',')))
            actors = actors.isEmpty() ? record.name : actors + QLatin1Char(',') + record.name;
    }
    // Set even when nobody matched, so names from an earlier reading do not linger.
    into.director = director;
    into.actors = actors;
}

QList<JSubtitle> externalSubtitles(const QJsonObject &mediaSource, const QString &networkAddress,
                                   const QString &itemId, const QString &mediaSourceId,
                                   const std::function<QString(const QString &)> &serverPath)
{
    QList<JSubtitle> out;
    for (const QJsonValue &value : mediaSource.value(QLatin1String("MediaStreams")).toArray()) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QLatin1String("Type")).toString() != QLatin1String("Subtitle")
            || !stream.value(QLatin1String("IsExternal")).toBool())
            continue;
        const QString path = ServerPaths::subtitle(itemId, mediaSourceId, stream.value(QLatin1String("Index")).toInt(),
                                                   stream.value(QLatin1String("Codec")).toString());
        out.append({stream.value(QLatin1String("DisplayTitle")).toString(), networkAddress + serverPath(path)});
    }
    return out;
}

// 25001 ticks give 2 + 1 = 3 ms, 20000 give exactly 2.
qint64 ticksToMs(qint64 ticks)
{
    // Adding 9999 first would overflow for positions near the largest a server can send.
    return ticks <= 0 ? 0 : ticks / 10000 + (ticks % 10000 != 0);
}

qint64 msToTicks(qint64 ms)
{
    constexpr qint64 kTicksPerMs = 10000;
    if (ms <= 0)
        return 0;
    // Comparing with the quotient before multiplying keeps the product in range: 922337203685477
    // ms still converts exactly, one more gives the maximum.
    return ms > std::numeric_limits<qint64>::max() / kTicksPerMs ? std::numeric_limits<qint64>::max() : ms * kTicksPerMs;
}

} // namespace TitleDetails
