#pragma once
#include "platform/http/HttpOptions.h"

#include <QString>

#include <optional>

class Preferences;
struct NetworkFolder;

// How a server wants its paths. Emby and Jellyfin up to 10.11 answer the "/emby" routes;
// current Jellyfin takes the same paths without the prefix. The identity goes out in both
// header forms to every server: older ones read "X-Emby-*", newer ones (and a 10.11 with
// legacy authorization switched off) only "Authorization: MediaBrowser …".
// What a server answered is remembered per address for the run and stored with its source.
namespace ServerDialect {

enum Kind { Prefixed, Current };

// What this run has learnt of the address, else what its record holds, else Prefixed.
Kind of(const NetworkFolder &folder);
Kind of(const QString &networkAddress);
void remember(const QString &networkAddress, Kind kind);
void forgetAll(); // tests

// The record's form of a kind, and back (anything else: none).
QString name(Kind kind);
std::optional<Kind> fromName(const std::optional<QString> &name);

// Writes the kind into every stored media-server source of that address (the Movies and
// Music lists and chosen sources), so the next start goes straight to that form.
void store(Preferences &prefs, const QString &networkAddress, Kind kind);

// "/emby/Users/1/Views" -> "/Users/1/Views" for the current dialect.
QString path(const QString &prefixedPath, Kind kind);
bool isPrefixed(const QString &path);

// The "MediaBrowser" form of the stored identity ("Emby UserId=…, Client=…"), with the
// token when there is one.
QByteArray currentAuthorization(const QString &embyAuthorization, const QString &token);
// Both forms of the identity; without a token for the sign-in.
HttpHeaders identityHeaders(const QString &embyAuthorization, const QString &token);

} // namespace ServerDialect
