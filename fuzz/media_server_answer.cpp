// Answers of a media server: title listings of every kind, and the item / PlaybackInfo
// answers the detail screen and the player read.
#include "media_server/ServerItemReader.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HttpResponse response;
    // Fixed, so that the body is the only thing that varies between inputs.
    response.status = 200;
    response.body = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
    if (!answer)
        return 0;
    // The rule is an argument and not part of the input, so one body is read under all four, each
    // time into a fresh list.
    for (ServerItemReader::Rule rule : {ServerItemReader::Rule::Titles, ServerItemReader::Rule::Resume,
                                        ServerItemReader::Rule::Episodes, ServerItemReader::Rule::Libraries}) {
        ItemList items;
        (void)ServerItemReader::read(*answer, rule, items);
    }
    Item item;
    (void)TitleDetails::joined(answer->value(QLatin1String("Genres")));
    TitleDetails::readPeople(answer->value(QLatin1String("People")), item);
    // Absent keys and wrong types need no checks here: toArray() then gives an empty array, at(0)
    // an undefined value and toObject() an empty object.
    const QJsonObject source = answer->value(QLatin1String("MediaSources")).toArray().at(0).toObject();
    (void)TitleDetails::externalSubtitles(source, QStringLiteral("http://127.0.0.1:8096"), QStringLiteral("i"),
                                          source.value(QLatin1String("Id")).toString(),
                                          [](const QString &path) { return path; });
    // A position that is missing or not an integer reaches ticksToMs() as 0.
    const QJsonValue ticks = answer->value(QLatin1String("UserData")).toObject().value(QLatin1String("PlaybackPositionTicks"));
    (void)TitleDetails::ticksToMs(ServerItemReader::integer(ticks).value_or(0));
    return 0;
}
