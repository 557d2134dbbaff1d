#pragma once
#include "models/Item.h"

#include <functional>

class QJsonObject;
class QJsonValue;

// Reading a title's details from the server's item answers: what the detail screens and the
// server player take from them.
namespace TitleDetails {

// A list of texts joined by "," (no blank); "" when missing or empty.
QString joined(const QJsonValue &list);

// "People": at most 8 people that have "Name", "Type" and "PrimaryImageTag"; the first such
// director; the first two such actors joined by ",".
void readPeople(const QJsonValue &people, Item &into);

// The external subtitle streams of a media source, in order, as addresses on the server.
// `subtitlePath` turns "/emby/Videos/…" into the path the server takes (see ServerDialect).
QList<JSubtitle> externalSubtitles(const QJsonObject &mediaSource, const QString &networkAddress,
                                   const QString &itemId, const QString &mediaSourceId,
                                   const std::function<QString(const QString &)> &serverPath);

// Ticks of 100 ns to whole milliseconds, rounded up.
qint64 ticksToMs(qint64 ticks);
// Milliseconds to ticks, held at the largest a tick count can be (a position read back from a
// server's resume point near it would otherwise wrap to a negative one); none below 0.
qint64 msToTicks(qint64 ms);

} // namespace TitleDetails
