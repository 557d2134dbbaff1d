#include "files/FileScreens.h"

#include "common/RouteArgs.h"
#include "common/ScreenRegistry.h"
#include "files/photo/PhotoSwiper.h"

void registerFileScreens()
{
    ScreenRegistry::registerScreen<PhotoArgs>(QStringLiteral("PhotoSwiper"), [](const ScreenContext &context, const PhotoArgs &args) -> Screen * {
        return new PhotoSwiper(context, args);
    });
}
