#pragma once
#include <QString>

// How a server wants to be spoken to. Emby and Jellyfin up to 10.11 answer the "/emby"
// routes and the "X-Emby-*" headers; current Jellyfin answers neither and takes the same
// paths without the prefix, with the identity in "Authorization: MediaBrowser …".
// What a server answered is remembered per address for the rest of the run.
namespace ServerDialect {

enum Kind { Prefixed, Current };

Kind of(const QString &networkAddress);
void remember(const QString &networkAddress, Kind kind);
void forgetAll(); // tests

// "/emby/Users/1/Views" -> "/Users/1/Views" for the current dialect.
QString path(const QString &prefixedPath, Kind kind);

// The header value current servers take instead of the two "X-Emby-*" headers: the stored
// identity ("Emby UserId=…, Client=…") under the "MediaBrowser" scheme, with the token.
QByteArray currentAuthorization(const QString &embyAuthorization, const QString &token);

} // namespace ServerDialect
