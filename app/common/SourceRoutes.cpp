/*
 * Maps a stored source record to the page that opens it and the arguments that page takes.
 * sectionRoot() branches on the record's protocol and hands folder sources to one of two private
 * builders. Each builder checks the fields it must dereference and gives back an empty Route when
 * one is missing, so callers have to test the result.
 */
#include "common/SourceRoutes.h"

#include "common/RouteArgs.h"
#include "models/NetworkFolder.h"

namespace {

// Absent and empty count the same; once this returns true the optional can be dereferenced.
bool hasText(const std::optional<QString> &v)
{
    return v && !v->isEmpty();
}

bool isMediaServer(const QString &protocol)
{
    return protocol == QLatin1String("Emby") || protocol == QLatin1String("Jellyfin");
}

Route webdavBrowser(const NetworkFolder &folder)
{
    // An empty path is the server's own folder.
    if (!hasText(folder.networkAddress) || !hasText(folder.userName) || !hasText(folder.password))
        return {};
    return {QStringLiteral("NetworkFilesPage"),
            QVariant::fromValue(WebdavBrowseArgs{*folder.networkAddress, *folder.userName, *folder.password,
                                                 {{QStringLiteral("accept-charset"), QStringLiteral("utf-8")}},
                                                 folder.name.value_or(QString()), folder.path.value_or(QString()),
                                                 folder.type.value_or(QString()), true})};
}

Route localBrowser(const NetworkFolder &folder)
{
    // Stricter than webdavBrowser(), which lets name, path and type be missing and passes empty
    // strings.
    if (!hasText(folder.name) || !hasText(folder.path) || !hasText(folder.type))
        return {};
    return {QStringLiteral("LocalFilesPage"),
            QVariant::fromValue(LocalBrowseArgs{*folder.name, *folder.path, *folder.type, true})};
}

} // namespace

namespace SourceRoutes {

QString sectionType(MediaSection section)
{
    return section == MediaSection::Movies ? QStringLiteral("Movie") : QStringLiteral("Music");
}

// Looks at the protocol alone: a WebDAV record without a password is known here, yet sectionRoot()
// gives it an empty Route.
bool isKnownProtocol(const NetworkFolder &folder)
{
    const QString protocol = folder.protocol.value_or(QString());
    return isMediaServer(protocol) || protocol == QLatin1String("Webdav") || protocol == QLatin1String("LocalFolder");
}

Route sectionRoot(const NetworkFolder &folder, MediaSection section)
{
    const QString protocol = folder.protocol.value_or(QString());
    if (isMediaServer(protocol)) {
        // The music page is opened without the record; the movie page receives the whole of it.
        if (section == MediaSection::Music)
            return {QStringLiteral("MusicHomePage"), {}};
        return {QStringLiteral("MovieHomePage"), QVariant::fromValue(folder)};
    }
    if (protocol == QLatin1String("Webdav"))
        return webdavBrowser(folder);
    if (protocol == QLatin1String("LocalFolder"))
        return localBrowser(folder);
    return {};
}

Route settings(MediaSection section, const QString &origin)
{
    return {section == MediaSection::Movies ? QStringLiteral("MoviesSettingPage") : QStringLiteral("MusicSettingPage"),
            QVariant::fromValue(OriginArgs{origin})};
}

} // namespace SourceRoutes
