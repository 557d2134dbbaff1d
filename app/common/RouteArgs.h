#pragma once
#include "models/Item.h"
#include "models/NetworkFolder.h"
#include "platform/webdav/WebdavOptions.h"

#include <QMetaType>
#include <QStringList>
#include <QString>
#include <QVariantMap>

// The arguments each screen opened by a route takes, one type per screen (screens built
// from a NetworkFolder take that record itself).

// Where a settings screen was opened from: "home" or "menu".
struct OriginArgs
{
    QString origin;
    bool operator==(const OriginArgs &) const = default;
};

// A WebDAV folder to browse: the client's address, credentials and extra headers, and the
// folder. sectionRoot: the browser is the first screen of its section.
struct WebdavBrowseArgs
{
    QString networkAddress;
    QString userName;
    QString password;
    QVariantMap headers;
    QString name;
    QString path;
    QString type;
    bool sectionRoot = false;
    bool operator==(const WebdavBrowseArgs &) const = default;
};

// A WebDAV server's folder to pick a source from; root: the folder is the server entry's own.
struct WebdavFolderArgs
{
    WebdavOptions server;
    QString name;
    QString path;
    bool root = false;
    bool operator==(const WebdavFolderArgs &) const = default;
};

// An installer package on a WebDAV server: its address and the Basic credential.
struct InstallArgs
{
    QString url;
    QString credential;
    bool operator==(const InstallArgs &) const = default;
};

// A local folder to browse.
struct LocalBrowseArgs
{
    QString name;
    QString path;
    QString type;
    bool sectionRoot = false;
    bool operator==(const LocalBrowseArgs &) const = default;
};

// A file player's list: the folder's playable items, the one to start with, and for a
// WebDAV folder the Basic credential (Base64 of "user:password"; empty for local files).
struct PlayerArgs
{
    ItemList medias;
    int startIndex = 0;
    QString credential;
    ItemPtr media() const { return startIndex >= 0 && startIndex < medias.size() ? medias.at(startIndex) : nullptr; }
};

// The pictures of a folder: sourceKind "local" for paths, anything else ("net") for URLs
// fetched with the Basic credential.
struct PhotoArgs
{
    QString sourceKind;
    QStringList pictures;
    int startIndex = 0;
    QString credential;
    bool operator==(const PhotoArgs &) const = default;
};

// The kind of media server to add: "Emby" or "Jellyfin".
struct ServerKindArgs
{
    QString kind;
    bool operator==(const ServerKindArgs &) const = default;
};

// A title of a media server to show: the source and the title's record (the opener's own,
// which the detail screen writes into).
struct MediaItemArgs
{
    NetworkFolder networkFolder;
    ItemPtr mediaItem;
};

// A server title to play: the title, its display name, where to start (ms; none: from the
// beginning), the list it belongs to and its position there.
struct ServerPlayerArgs
{
    ItemPtr media;
    QString name;
    std::optional<qint64> startPositionMs;
    ItemList medias;
    int startIndex = 0;
    NetworkFolder networkFolder;
};

Q_DECLARE_METATYPE(OriginArgs)
Q_DECLARE_METATYPE(ServerKindArgs)
Q_DECLARE_METATYPE(MediaItemArgs)
Q_DECLARE_METATYPE(ServerPlayerArgs)
Q_DECLARE_METATYPE(PlayerArgs)
Q_DECLARE_METATYPE(PhotoArgs)
Q_DECLARE_METATYPE(WebdavBrowseArgs)
Q_DECLARE_METATYPE(LocalBrowseArgs)
Q_DECLARE_METATYPE(WebdavFolderArgs)
Q_DECLARE_METATYPE(InstallArgs)
