/*
 * Builds the path and query of media server requests as plain text, without host or token, ready
 * to follow a server's address. The functions share no state, and the same arguments give the same
 * text. Ids and sort keys go in as they are given, while the keyword of search() and the version
 * id of stream() are percent-encoded here. Text that holds "%2C" or encoded input is joined with +
 * because QString::arg() would take the "%2" in it for a place marker.
 */
#include "media_server/ServerPaths.h"

#include <QUrl>

namespace ServerPaths {

QString signIn()
{
    return QStringLiteral("/emby/Users/AuthenticateByName");
}

QString views(const QString &user)
{
    return QStringLiteral("/emby/Users/%1/Views?IncludeExternalContent=false").arg(user);
}

// `start` counts titles, not pages: with a page size of 48 the second page is start 48 and the
// third 96. Sort key and order go into the query unencoded, so they must be plain words the server
// knows. `series` picks one item type, so a library page never mixes movies and series.
QString libraryPage(const QString &user, int start, const QString &library, const QString &sortBy,
                    const QString &sortOrder, bool series)
{
    return QStringLiteral("/emby/Users/") + user
        + QStringLiteral("/Items?Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,"
                         "Status,EndDate,Prefix&EnableImageTypes=Primary,Backdrop,Thumb&ImageTypeLimit=1&StartIndex=")
        + QString::number(start) + QStringLiteral("&Limit=") + QString::number(pageSize) + QStringLiteral("&ParentId=")
        + library + QStringLiteral("&SortBy=") + sortBy + QStringLiteral("&SortOrder=") + sortOrder
        + (series ? QStringLiteral("&IncludeItemTypes=Series&Recursive=true")
                  : QStringLiteral("&IncludeItemTypes=Movie&Recursive=true"));
}

// Asks for 24 titles at most and has no start index, so there is no second page to fetch.
QString resume(const QString &user)
{
    return QStringLiteral("/emby/Users/") + user
        + QStringLiteral("/Items/Resume?Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear"
                         "&Recursive=true&MediaTypes=Video&Limit=24&ImageTypeLimit=1&EnableImageTypes=Primary,Backdrop,Thumb");
}

QString favorites(const QString &user)
{
    return QStringLiteral("/emby/Users/") + user
        + QStringLiteral("/Items?SortOrder=Ascending&Filters=IsFavorite&Recursive=true&Fields=BasicSyncInfo,CanDelete,"
                         "Container,PrimaryImageAspectRatio,ProductionYear,Status,EndDate&CollapseBoxSetItems=false"
                         "&IncludeItemTypes=Movie,Series&SortBy=SortName");
}

QString seasonEpisodes(const QString &series, const QString &season, const QString &user)
{
    // The commas are already encoded in this text, and arg() would replace the "%2" of the first
    // "%2C" with an id. Joining the pieces keeps them intact.
    return QStringLiteral("/emby/Shows/") + series
        + QStringLiteral("/Episodes?EnableImageTypes=Primary%2CBackdrop%2CThumb&Fields=BasicSyncInfo%2CRunTimeTicks"
                         "%2CCommunityRating%2CProductionYear%2CEndDate%2CContainer&SeasonId=")
        + season + QStringLiteral("&UserId=") + user;
}

QString item(const QString &user, const QString &id)
{
    // Both values go into one arg() call, which fills the markers in a single pass, so a "%2"
    // inside `user` would not be replaced by `id`.
    return QStringLiteral("/emby/Users/%1/Items/%2").arg(user, id);
}

QString seriesSeasons(const QString &series, const QString &user)
{
    return QStringLiteral("/emby/Shows/%1/Seasons?UserId=%2&Fields=BasicSyncInfo,CanDelete,Container,"
                          "PrimaryImageAspectRatio,ChildCount,ProductionYear,Status,EndDate&EnableTotalRecordCount=false")
        .arg(series, user);
}

QString seriesEpisodes(const QString &series, const QString &season, const QString &user)
{
    // The markers do not follow the parameter order: %2 is the user and %3 the season, so arg()
    // gets the user before the season. Swapping them still compiles, as all three are strings.
    return QStringLiteral("/emby/Shows/%1/Episodes?UserId=%2&SeasonId=%3&Fields=CanDelete,People,"
                          "PrimaryImageAspectRatio,DateCreated,Genres,MediaStreams,MediaSources,Path,ParentId,Overview"
                          "&ImageTypeLimit=1")
        .arg(series, user, season);
}

QString favorite(const QString &user, const QString &id)
{
    return QStringLiteral("/emby/Users/%1/FavoriteItems/%2").arg(user, id);
}

QString search(const QString &user, const QString &keyword)
{
    // Encoding works on the UTF-8 bytes and yields plain ASCII, so fromLatin1() loses nothing:
    // "a&b" becomes "a%26b" and stays one value of the query.
    return QStringLiteral("/emby/Users/") + user + QStringLiteral("/Items?SearchTerm=")
        + QString::fromLatin1(QUrl::toPercentEncoding(keyword))
        + QStringLiteral("&Fields=BasicSyncInfo,CanDelete,Container,PrimaryImageAspectRatio,ProductionYear,Status,"
                         "EndDate,Prefix&EnableImageTypes=Primary,Backdrop,Thumb&ImageTypeLimit=1&SortBy=SortName"
                         "&SortOrder=Ascending&Recursive=true&GroupProgramsBySeries=true&IncludeItemTypes=Movie,Series");
}

QString primaryImage(const QString &id, const QString &tag, int width)
{
    // The first call fills %1 and %2; the width then goes to %3, the lowest marker left.
    return QStringLiteral("/emby/Items/%1/Images/Primary?tag=%2&maxWidth=%3").arg(id, tag).arg(width);
}

QString backdropImage(const QString &id, const QString &tag, int width)
{
    return QStringLiteral("/emby/Items/%1/Images/Backdrop?tag=%2&maxWidth=%3").arg(id, tag).arg(width);
}

QString stream(const QString &itemId, const QString &mediaSourceId)
{
    // The query is opened here with "static=true", so what follows can start with "&". The id is
    // filled in before the encoded version id is appended, which keeps arg() away from its "%"
    // signs.
    QString path = QStringLiteral("/emby/Videos/%1/stream?static=true").arg(itemId);
    if (!mediaSourceId.isEmpty())
        path += QStringLiteral("&MediaSourceId=") + QString::fromLatin1(QUrl::toPercentEncoding(mediaSourceId));
    return path;
}

QString subtitle(const QString &itemId, const QString &mediaSourceId, int index, const QString &codec)
{
    // Item 7, source s1, index 2 and codec srt give "/emby/Videos/7/s1/Subtitles/2/Stream.srt".
    // The codec serves as the file ending, so it comes without a dot.
    return QStringLiteral("/emby/Videos/%1/%2/Subtitles/%3/Stream.%4").arg(itemId, mediaSourceId).arg(index).arg(codec);
}

QString playbackInfo(const QString &id, const QString &user)
{
    return QStringLiteral("/emby/Items/%1/PlaybackInfo?AutoOpenLiveStream=false&IsPlayback=false&UserId=%2").arg(id, user);
}

QString playingStarted()
{
    return QStringLiteral("/emby/Sessions/Playing?reqformat=json");
}

QString playingProgress()
{
    return QStringLiteral("/emby/Sessions/Playing/Progress?reqformat=json");
}

QString playingStopped()
{
    return QStringLiteral("/emby/Sessions/Playing/Stopped");
}

} // namespace ServerPaths
