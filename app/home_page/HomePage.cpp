#include "home_page/HomePage.h"

#include "common/RouteArgs.h"
#include "common/SourceDirectory.h"
#include "global/Global.h"
#include "models/NetworkFolder.h"
#include "tool/PrefKeys.h"
#include "tool/RunInBackground.h"
#include "vendor/AppUpdates.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <QFileInfo>

namespace {

Route settingsRoute(HomePage::Section section)
{
    return SourceRoutes::settings(section, QStringLiteral("home"));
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
    // The vendor service is asked only once the home screen is on screen, so a slow or
    // silent service never holds up the first frame.
    connect(this, &Screen::viewChanged, this, [this] {
        QQuickWindow *window = view() ? view()->window() : nullptr;
        if (!window || m_vendorAsked)
            return;
        m_vendorAsked = true;
        connect(window, &QQuickWindow::frameSwapped, this, [this] { (new AppUpdates(context(), this))->start(); },
                Qt::SingleShotConnection);
    });
}

Route HomePage::tvRoute(const Preferences &prefs)
{
    if (prefs.getInt(PrefKeys::cachedTvState, 0) == 1)
        return {QStringLiteral("LiveTvPlayer"), {}};
    return {QStringLiteral("TvSettingPage"), QVariant::fromValue(OriginArgs{QStringLiteral("home")})};
}

Route HomePage::sectionRoute(const SourceDirectory &sources, Section section)
{
    if (!sources.hasChosen(section))
        return settingsRoute(section);
    // An unreadable value (wrong key, damaged) opens nothing: the home screen stays.
    const auto folder = sources.chosen(section);
    if (!folder)
        return {};
    if (!SourceRoutes::isKnownProtocol(*folder))
        return settingsRoute(section);
    const Route route = SourceRoutes::sectionRoot(*folder, section);
    // A local folder's route depends on the disk, which is asked off the UI thread.
    if (route.target == QLatin1String("LocalFilesPage"))
        return {QStringLiteral("LocalFolder"), QVariant::fromValue(*folder)};
    return route;
}

Route HomePage::routeLocalFolder(const NetworkFolder &folder, bool directoryExists)
{
    if (directoryExists)
        return SourceRoutes::sectionRoot(folder, Section::Movies); // the record's own type decides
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
    const Route route = sectionRoute(context().sources(), section);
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
