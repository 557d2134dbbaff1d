#include "movies/MovieDetailPage.h"

#include "common/ScreenRegistry.h"
#include "media_server/MediaServerClient.h"
#include "media_server/MediaSourceReader.h"
#include "media_server/ServerFailure.h"
#include "media_server/ServerItemReader.h"
#include "media_server/ServerPaths.h"
#include "media_server/TitleDetails.h"
#include "platform/http/HttpResponse.h"


MovieDetailPage::MovieDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent)
    : TitleDetailPage(context, args, QStringLiteral("movies/MovieDetailPageView.qml"), parent)
{
    setReady(true); // the record the list had shows at once
}

void MovieDetailPage::opened()
{
    client().get(ServerPaths::item(client().user(), mediaItem()->id.value_or(QString())), this, [this](const HttpResponse &response) { read(response); });
}

// In the server's reading order; a failing step ends the reading, what came before stays.
void MovieDetailPage::read(const HttpResponse &response)
{
    const std::optional<QJsonObject> answer = ServerItemReader::answerObject(response);
    if (!answer) {
        context().toast(ServerFailure::describe(response));
        return;
    }
    Item &item = *mediaItem();
    const auto fail = [&] {
        emit detailsChanged();
        context().toast(ServerFailure::unreadable());
    };
    item.intro = answer->value(QLatin1String("Overview")).toString();
    item.area = TitleDetails::joined(answer->value(QLatin1String("ProductionLocations")));
    item.genres = TitleDetails::joined(answer->value(QLatin1String("Genres")));
    TitleDetails::readPeople(answer->value(QLatin1String("People")), item);
    peopleRead();
    if (!MediaSourceReader::readFirst(*answer, client(), item))
        return fail();
    const QJsonValue userData = answer->value(QLatin1String("UserData"));
    if (!userData.isObject())
        return fail();
    setFavorite(userData.toObject().value(QLatin1String("IsFavorite")).toBool());
    m_resumeTicks = ServerItemReader::integer(userData.toObject().value(QLatin1String("PlaybackPositionTicks"))).value_or(0);
    emit detailsChanged();
}

void MovieDetailPage::play()
{
    playAsked(m_resumeTicks, [this](std::optional<qint64> startMs) { openPlayer(startMs); });
}

void MovieDetailPage::openPlayer(std::optional<qint64> startMs)
{
    const ItemPtr item = mediaItem();
    context().open({QStringLiteral("ServerVideoPlayer"),
                    QVariant::fromValue(ServerPlayerArgs{item, name(), startMs, {item}, 0, folder()})});
}
