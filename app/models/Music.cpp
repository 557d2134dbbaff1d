/*
 * Writes the showcase's albums and tracks as JSON with a fixed key order, and generates both from
 * plain counters.
 */
#include "models/Music.h"

#include "build_settings.h"
#include "models/JsonTextWriter.h"

QByteArray Music::toJson() const
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key(QLatin1StringView("name"));
    writer.string(name);
    writer.key(QLatin1StringView("image"));
    writer.string(image);
    writer.key(QLatin1StringView("auther"));
    // The author member is not consulted; the placeholder is written whatever it holds.
    writer.string(MusicSamples::placeholderAuthor());
    writer.key(QLatin1StringView("history"));
    writer.null();
    writer.endObject();
    return writer.take().toUtf8();
}

QByteArray MusicItem::toJson() const
{
    JsonTextWriter writer;
    writer.beginObject();
    writer.key(QLatin1StringView("name"));
    writer.string(name);
    writer.key(QLatin1StringView("url"));
    writer.string(QString());
    writer.endObject();
    return writer.take().toUtf8();
}

namespace MusicSamples {

QString placeholderAuthor()
{
    return QStringLiteral("未知歌手");
}

QList<Music> albums(int count)
{
    QList<Music> out;
    // The cover number i % 6 + 7 runs from 7 to 12: i = 5 gives 12 and i = 6 gives 7 again, while
    // the title counts on from 1. A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i)
        out.append({QStringLiteral("测试专辑%1").arg(i + 1),
                    QString::fromUtf8(BuildSettings::sampleCoverBaseUrl) + QString::number(i % 6 + 7) + QStringLiteral(".jpg"),
                    placeholderAuthor()});
    return out;
}

QList<MusicItem> tracks()
{
    QList<MusicItem> out;
    // arg fills both %1 places at once, so n = 3 gives "3 歌曲3".
    for (int n = 1; n <= 12; ++n)
        out.append({QStringLiteral("%1 歌曲%1").arg(n), QString()});
    return out;
}

} // namespace MusicSamples
