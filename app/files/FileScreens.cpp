#include "files/FileScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/local/LocalFilesPage.h"
#include "files/photo/PhotoSwiper.h"
#include "files/webdav/WebdavEditPage.h"
#include "models/NetworkFolder.h"

void registerFileScreens()
{
    ScreenRegistry::registerScreen<LocalBrowseArgs>(
        QStringLiteral("LocalFilesPage"), [](const ScreenContext &context, const LocalBrowseArgs &args) -> Screen * {
            return new LocalFilesPage(context, args);
        });
    ScreenRegistry::registerScreen<NetworkFolder>(
        QStringLiteral("WebdavEditPage"), [](const ScreenContext &context, const NetworkFolder &folder) -> Screen * {
            return new WebdavEditPage(context, folder);
        });
    ScreenRegistry::registerScreen<PhotoArgs>(QStringLiteral("PhotoSwiper"), [](const ScreenContext &context, const PhotoArgs &args) -> Screen * {
        return new PhotoSwiper(context, args);
    });
}
