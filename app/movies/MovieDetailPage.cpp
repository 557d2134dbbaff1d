/*
 * Shows a movie from the record its opener passed, then completes that same shared record from the
 * server's details. opened() sends the request and read() takes the answer step by step, keeping
 * the resume position that play() later hands to playAsked().
 */
#include "movies/MovieDetailPage.h"

#include "common/ScreenRegistry.h"
#include "media_server/MediaServerSession.h"
#include "media_server/ServerFailure.h"


MovieDetailPage::MovieDetailPage(const ScreenContext &context, const MediaItemArgs &args, QObject *parent)
    : TitleDetailPage(context, args, QStringLiteral("movies/MovieDetailPageView.qml"), parent)
{
    setReady(true); // the record the list had shows at once
}

void MovieDetailPage::opened()
{
    session().details(mediaItem()->id.value_or(QString()), this, [this](const ServerAnswer<TitleInfo> &answer) { read(answer); });
}

// In the server's reading order; a failing step ends the reading, what came before stays.
void MovieDetailPage::read(const ServerAnswer<TitleInfo> &answer)
{
    if (answer.failed) {
        context().toast(answer.failure);
        return;
    }
    const TitleInfo &info = answer.value;
    // Signals the change as well, because the fields written before the failing step are already
    // in the record and the view has to show them.
    const auto fail = [&] {
        emit detailsChanged();
        context().toast(ServerFailure::unreadable());
    };
    mediaItem()->area = info.area;
    readFacts(info);
    if (!info.source)
        return fail();
    info.source->writeInto(*mediaItem());
    if (!info.marks)
        return fail();
    setFavorite(info.marks->favorite);
    // Stays 0 until an answer gets this far, so play() passes 0 before then or after a failed
    // reading.
    m_resumeTicks = info.marks->resumeTicks;
    emit detailsChanged();
}

void MovieDetailPage::play()
{
    playAsked(m_resumeTicks, [this](std::optional<qint64> startMs) { openPlayer(startMs); });
}

void MovieDetailPage::openPlayer(std::optional<qint64> startMs)
{
    const ItemPtr item = mediaItem();
    // The playlist is this one movie, hence index 0.
    context().open({QStringLiteral("ServerVideoPlayer"),
                    QVariant::fromValue(ServerPlayerArgs{item, name(), startMs, {item}, 0, folder()})});
}
