#pragma once
#include <QString>

// The requests the program sends to a media server, path and query exactly as the server
// conventions fix them (always in the "/emby" form; the client adapts them to the server).
namespace ServerPaths {

inline constexpr int pageSize = 48;

QString signIn(); // against the formed address, not a server client
QString views(const QString &user);
// One page of a movie or series library, from `start`.
QString libraryPage(const QString &user, int start, const QString &library, const QString &sortBy,
                    const QString &sortOrder, bool series);
QString resume(const QString &user);
QString favorites(const QString &user);
QString seasonEpisodes(const QString &series, const QString &season, const QString &user);
QString item(const QString &user, const QString &id);
QString seriesSeasons(const QString &series, const QString &user);
QString seriesEpisodes(const QString &series, const QString &season, const QString &user);
QString favorite(const QString &user, const QString &id);
// The keyword is trimmed by the caller and encoded here, so "&", "#", "+" stay in it.
QString search(const QString &user, const QString &keyword);
QString primaryImage(const QString &id, const QString &tag, int width);
QString backdropImage(const QString &id, const QString &tag, int width);
// The static stream of a title's version (none named: the server's first).
QString stream(const QString &itemId, const QString &mediaSourceId);
QString subtitle(const QString &itemId, const QString &mediaSourceId, int index, const QString &codec);
QString playbackInfo(const QString &id, const QString &user);
QString playingStarted();
QString playingProgress();
QString playingStopped();

} // namespace ServerPaths
