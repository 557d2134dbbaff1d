#include "media_server/MediaSourceReader.h"

#include "media_server/MediaServerClient.h"
#include "media_server/TitleDetails.h"

#include <QJsonArray>

namespace MediaSourceReader {

bool readFirst(const QJsonObject &answer, const MediaServerClient &client, Item &into)
{
    const QJsonValue sources = answer.value(QLatin1String("MediaSources"));
    if (!sources.isArray())
        return false;
    const QJsonObject source = sources.toArray().at(0).toObject();
    const QString id = into.id.value_or(QString());
    const QString sourceId = source.value(QLatin1String("Id")).toString();
    into.mediaSourceId = sourceId;
    into.playUrl = client.streamAddress(id, sourceId);
    into.subtitles = TitleDetails::externalSubtitles(source, client.networkAddress(), id, sourceId,
                                                     [&client](const QString &p) { return client.serverPath(p); });
    return true;
}

} // namespace MediaSourceReader
