#include "home_page/HomePage.h"

#include "common/RouteArgs.h"
#include "global/Global.h"
#include "models/NetworkFolder.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"

#include <QFileInfo>

namespace {

QString settingsPageFor(HomePage::Section section)
{
    return section == HomePage::Section::Movies ? QStringLiteral("MoviesSettingPage") : QStringLiteral("MusicSettingPage");
}

Route settingsRoute(HomePage::Section section)
{
    return {settingsPageFor(section), QVariant::fromValue(OriginArgs{QStringLiteral("home")})};
}

bool hasText(const std::optional<QString> &v)
{
    return v && !v->isEmpty();
}

} // namespace

HomePage::HomePage(const ScreenContext &context, QObject *parent)
    : Screen(context, QStringLiteral("home_page/HomePageView.qml"), false, parent)
{
}

void HomePage::opened()
{
    _initAll();
}

void HomePage::_initAll()
{
    m_prefs = context().prefs;
    setReady(true);
}

Route HomePage::tvRoute(const Preferences &prefs)
{
    if (prefs.getInt(PrefKeys::cachedTvState, 0) == 1)
        return {QStringLiteral("LiveTvPlayer"), {}};
    return {QStringLiteral("TvSettingPage"), QVariant::fromValue(OriginArgs{QStringLiteral("home")})};
}

Route HomePage::sectionRoute(const Preferences &prefs, Section section)
{
    const QString key = section == Section::Movies ? PrefKeys::cachedMovieNetworkFolder : PrefKeys::cachedMusicNetworkFolder;
    const QString stored = prefs.getText(key).value_or(QString());
    if (stored.isEmpty())
        return settingsRoute(section);
    // An unreadable value (wrong key, damaged) opens nothing: the home screen stays.
    const auto folder = NetworkFolder::readChosen(prefs, key);
    if (!folder)
        return {};
    const QString protocol = folder->protocol.value_or(QString());
    if (protocol == QLatin1String("Emby") || protocol == QLatin1String("Jellyfin")) {
        if (section == Section::Music)
            return {QStringLiteral("MusicHomePage"), {}};
        return {QStringLiteral("MovieHomePage"), QVariant::fromValue(*folder)};
    }
    if (protocol == QLatin1String("Webdav")) {
        if (!hasText(folder->networkAddress) || !hasText(folder->path) || !hasText(folder->userName) ||
            !hasText(folder->password))
            return {};
        return {QStringLiteral("NetworkFilesPage"),
                QVariant::fromValue(WebdavBrowseArgs{*folder->networkAddress, *folder->userName, *folder->password,
                                                     {{QStringLiteral("accept-charset"), QStringLiteral("utf-8")}},
                                                     folder->name.value_or(QString()), *folder->path,
                                                     folder->type.value_or(QString()), true})};
    }
    if (protocol == QLatin1String("LocalFolder")) {
        if (!hasText(folder->name) || !hasText(folder->path) || !hasText(folder->type))
            return {};
        return {QStringLiteral("LocalFolder"), QVariant::fromValue(*folder)};
    }
    return settingsRoute(section);
}

Route HomePage::routeLocalFolder(const NetworkFolder &folder, bool directoryExists)
{
    if (directoryExists)
        return {QStringLiteral("LocalFilesPage"),
                QVariant::fromValue(LocalBrowseArgs{folder.name.value_or(QString()), folder.path.value_or(QString()),
                                                    folder.type.value_or(QString()), true})};
    if (folder.type == QStringLiteral("Movie"))
        return settingsRoute(Section::Movies);
    if (folder.type == QStringLiteral("Music"))
        return settingsRoute(Section::Music);
    return {};
}

void HomePage::openTv()
{
    context().open(tvRoute(m_prefs));
}

void HomePage::openMovies()
{
    openSection(Section::Movies);
}

void HomePage::openMusic()
{
    openSection(Section::Music);
}

void HomePage::openSection(Section section)
{
    const Route route = sectionRoute(m_prefs, section);
    if (route.target == QLatin1String("LocalFolder")) {
        _openLocalFolder(route.args.value<NetworkFolder>());
        return;
    }
    // A WebDAV route carries the address, credentials and the "accept-charset" header the
    // folder browser builds its client from.
    context().open(route);
}

void HomePage::_openLocalFolder(const NetworkFolder &folder)
{
    const QString path = folder.path.value_or(QString());
    runInBackground(
        this, [path] { return QFileInfo(path).isDir(); },
        [this, folder](bool exists) {
            if (!isTop())
                return; // the user moved on while the disk answered
            context().open(routeLocalFolder(folder, exists));
        });
}
